// The level reward's decision against a scripted random source: every roll's boundary, the
// first-chest overrides, double rewards, and malformed remote values.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "dialogs/ProgWinRewardDecision.h"
#include "platform/system/Random.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {
namespace {

using Core::Constants::CurrencyType;
using Core::Constants::ProgLevelRewardType;
using Draw = std::variant<int, float>;
using Values = std::map<std::string, std::string>;

// ADD_FAILURE marks the test as failed but lets it run on, so a value must still be returned.
// std::get throws if the default under this key is not stored as a string.
std::string BuiltIn(std::string_view key) {
  for (const auto& [name, value] : Services::FirebaseManager::RemoteConfigDefaults())
    if (name == key) return std::get<std::string>(value);
  ADD_FAILURE() << "no default for " << key;
  return "";
}

// Values replace the built-in defaults key by key, so a case names just the keys it changes. A
// decision passed in keeps its state between calls, which the once-per-run report test relies on;
// otherwise a fresh one is used and dropped.
RewardDecisionConfig Config(const Values& values = {}, ProgWinRewardDecision* decision = nullptr) {
  ProgWinRewardDecision own;
  return (decision ? *decision : own).ReadConfig([&](std::string_view key) {
    const auto it = values.find(std::string(key));
    return it != values.end() ? it->second : BuiltIn(key);
  });
}

// The type of the literal picks the kind of draw: 1 scripts a whole number and 1.0f a fraction.
// Write chest and factor rolls as floats, and amounts and redraws as ints.
Platform::ScriptedRandom Script(const std::vector<Draw>& draws) {
  Platform::ScriptedRandom random;
  for (const auto& draw : draws) {
    if (std::holds_alternative<int>(draw)) random.Int(std::get<int>(draw));
    else random.Float(std::get<float>(draw));
  }
  return random;
}

// The flags stand for the normal, fancy and infinity chest, in that order. True means the first
// chest of that kind is already behind the player, so the configured shares apply.
constexpr FirstChestFlags kAllDone{true, true, true};

// The defaulted fields describe an ordinary run with no first chest pending. Cases are filled by
// position, so a case that sets a later field has to spell out the ones before it.
struct DecisionCase {
  const char* name;
  ProgLevelRewardType type;
  Values values;
  std::vector<Draw> draws;  // each must be asked for, in order, within its range
  CurrencyType currency;
  // The amount after doubling but before the factor, which is reported separately: a roll of 4 in
  // a double run gives 8 here, even with a factor of 3.
  int count;
  int multiplier;
  FirstChestFlags flags = kAllDone;
  bool isDoubleRewards = false;
  FirstChestFlags flagsAfter = kAllDone;
};

class RewardDecisionTable : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(RewardDecisionTable, GivesTheCurrencyCountAndFactorOfItsRolls) {
  const auto& c = GetParam();
  auto random = Script(c.draws);
  const auto d = ProgWinRewardDecision::Decide(c.type, c.isDoubleRewards, c.flags, Config(c.values), random);
  EXPECT_EQ(d.rewardType, c.type);
  EXPECT_EQ(d.currencyType, c.currency);
  EXPECT_EQ(d.currencyCount, c.count);
  EXPECT_EQ(d.currencyMultiplier, c.multiplier);
  EXPECT_EQ(d.firstChestFlags, c.flagsAfter);
  // The currency and count could match even if a roll had been skipped, so leftover draws are
  // checked too.
  EXPECT_EQ(random.Remaining(), 0u) << "a scripted draw was not asked for";
}

// These shares add up to 40, not 100, so a roll of 0.41 passes the last one and the chest comes up
// empty.
const Values kEvenChests = {{"chest_normal_rewards", "10,10,10,10"}};
// The running sums end at 50: a roll of 0.5 still reaches the fifth entry and gives factor 5,
// while 0.51 passes them all and falls back to factor 1.
const Values kLowMultiplier = {{"prog_reward_multiplier", "10,10,10,10,10"}};
const auto H = ProgLevelRewardType::HIGHLIGHTER;
const auto P = ProgLevelRewardType::PRESENT;
const auto NORMAL = ProgLevelRewardType::CHEST_NORMAL;
const auto FANCY = ProgLevelRewardType::CHEST_FANCY;
const auto INF = ProgLevelRewardType::CHEST_INFINITY;

// Draws come in the order content, redraw if the fourth share was hit, amount, factor; a key or an
// empty chest ends the sequence early. For example, a fancy chest has sums 45, 90, 95, 100, so
// 0.9501 lands in the fourth share, the redraw 0 picks presents, 10 is the amount, and 0.5 passes
// 48 but not 93, giving factor 3. In the saturating case 2 x 2000000000 exceeds an int and is held
// at its maximum. The names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Rolls, RewardDecisionTable,
    ::testing::Values(
        // Amounts are inclusive (1..5 asks for [1, 6)); the factor is the first running sum of
        // "3,45,45,5,2" that reaches the roll.
        DecisionCase{"MultiplierOnFirstSum", H, {}, {5, 0.03f}, CurrencyType::HIGHLIGHTER, 5, 1},
        DecisionCase{"MultiplierJustPastFirstSum", H, {}, {1, 0.0301f}, CurrencyType::HIGHLIGHTER, 1, 2},
        DecisionCase{"MultiplierOnSecondSum", H, {}, {3, 0.48f}, CurrencyType::HIGHLIGHTER, 3, 2},
        DecisionCase{"MultiplierJustPastSecondSum", P, {}, {3, 0.4801f}, CurrencyType::PRESENT, 3, 3},
        DecisionCase{"MultiplierOnThirdSum", P, {}, {2, 0.93f}, CurrencyType::PRESENT, 2, 3},
        DecisionCase{"MultiplierOnFourthSum", P, {}, {2, 0.98f}, CurrencyType::PRESENT, 2, 4},
        DecisionCase{"MultiplierJustPastFourthSum", P, {}, {2, 0.9801f}, CurrencyType::PRESENT, 2, 5},
        DecisionCase{"MultiplierAtOne", P, {}, {2, 1.0f}, CurrencyType::PRESENT, 2, 5},
        DecisionCase{"MultiplierOnSumBelowHundred", H, kLowMultiplier, {4, 0.5f}, CurrencyType::HIGHLIGHTER, 4, 5},
        DecisionCase{"MultiplierPastSumBelowHundred", H, kLowMultiplier, {4, 0.51f}, CurrencyType::HIGHLIGHTER, 4, 1},
        DecisionCase{"AmountFromRemoteRange", H, {{"prog_reward_highlighter_amount", "7,7"}}, {7, 0.3f},
                     CurrencyType::HIGHLIGHTER, 7, 2},
        DecisionCase{"KeyLevelDrawsNothing", ProgLevelRewardType::KEY, {}, {}, CurrencyType::KEY, 1, 1},
        DecisionCase{"ChestRoomDecidesNothing", ProgLevelRewardType::CHEST_ROOM, {}, {}, CurrencyType::NONE, 0, 1},
        DecisionCase{"NoneDecidesNothing", ProgLevelRewardType::NONE, {}, {}, CurrencyType::NONE, 0, 1},
        // Normal chest "49,50,1,0": a boundary goes to the earlier currency; the count and factor
        // follow the content.
        DecisionCase{"NormalChestOnPresentSum", NORMAL, {}, {0.49f, 3, 0.5f}, CurrencyType::PRESENT, 3, 3},
        DecisionCase{"NormalChestPastPresentSum", NORMAL, {}, {0.4901f, 2, 0.5f}, CurrencyType::HIGHLIGHTER, 2, 3},
        DecisionCase{"NormalChestOnHighlighterSum", NORMAL, {}, {0.99f, 5, 0.01f}, CurrencyType::HIGHLIGHTER, 5, 1},
        DecisionCase{"NormalChestPastHighlighterSum", NORMAL, {}, {0.9901f}, CurrencyType::KEY, 1, 1},
        DecisionCase{"NormalChestAtOneNeverRedraws", NORMAL, {}, {1.0f}, CurrencyType::KEY, 1, 1},
        DecisionCase{"ZeroShareNeverGiven", NORMAL, {{"chest_normal_rewards", "0,100,0,0"}}, {0.0f, 2, 0.5f},
                     CurrencyType::HIGHLIGHTER, 2, 3},
        // Fancy "45,45,5,5": the fourth share is drawn again among present, highlighters, key.
        DecisionCase{"FancyChestFourthShareRedrawsPresent", FANCY, {}, {0.9501f, 0, 10, 0.5f}, CurrencyType::PRESENT,
                     10, 3},
        DecisionCase{"FancyChestFourthShareRedrawsHighlighter", FANCY, {}, {1.0f, 1, 5, 0.5f},
                     CurrencyType::HIGHLIGHTER, 5, 3},
        DecisionCase{"InfinityChestFourthShareRedrawsKey", INF, {}, {1.0f, 2}, CurrencyType::KEY, 1, 1},
        DecisionCase{"InfinityChestOnKeySum", INF, {}, {0.95f}, CurrencyType::KEY, 1, 1},
        DecisionCase{"EmptyDrawGivesNothing", NORMAL, kEvenChests, {0.41f}, CurrencyType::NONE, 0, 1},
        DecisionCase{"EmptyDrawInDoubleRunStaysZero", NORMAL, kEvenChests, {0.41f}, CurrencyType::NONE, 0, 1, kAllDone,
                     true},
        // First chests: the flag is set at once and the override shares are used.
        DecisionCase{"FirstNormalChestHoldsHighlighters", NORMAL, {{"chest_normal_rewards", "100,0,0,0"}},
                     {0.2f, 5, 0.5f}, CurrencyType::HIGHLIGHTER, 5, 3, {false, true, true}, false, kAllDone},
        DecisionCase{"FirstInfinityChestHoldsOneKey", INF, {}, {0.3f}, CurrencyType::KEY, 1, 1, {true, true, false},
                     true, kAllDone},
        DecisionCase{"FirstFancyChestRedraws", FANCY, {}, {0.1f, 1, 6, 0.2f}, CurrencyType::HIGHLIGHTER, 6, 2,
                     {true, false, true}, false, kAllDone},
        DecisionCase{"FirstFlagsOfOtherChestsKept", NORMAL, {}, {0.5f, 2, 0.5f}, CurrencyType::HIGHLIGHTER, 2, 3,
                     {false, false, false}, false, {true, false, false}},
        // Double rewards come before the factor; a key is never doubled.
        DecisionCase{"DoubleRunDoublesAmount", H, {}, {4, 0.5f}, CurrencyType::HIGHLIGHTER, 8, 3, kAllDone, true},
        DecisionCase{"DoubleRunDoublesChestAmount", NORMAL, {}, {0.1f, 4, 0.03f}, CurrencyType::PRESENT, 8, 1, kAllDone,
                     true},
        DecisionCase{"DoubleRunKeyLevelStaysOne", ProgLevelRewardType::KEY, {}, {}, CurrencyType::KEY, 1, 1, kAllDone,
                     true},
        DecisionCase{"DoubleRunChestKeyStaysOne", NORMAL, {}, {1.0f}, CurrencyType::KEY, 1, 1, kAllDone, true},
        DecisionCase{"DoubleRunSaturates", H, {{"prog_reward_highlighter_amount", "2000000000,2000000000"}},
                     {2000000000, 0.5f}, CurrencyType::HIGHLIGHTER, 2147483647, 3, kAllDone, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
  const char* key;
  const char* value;
};

class MalformedRemoteValue : public ::testing::TestWithParam<MalformedCase> {};

// Comparing the whole config shows that the bad key falls back and that no other key is disturbed.
// Both reads go through the same decision, since that is what remembers that the report was
// already made.
TEST_P(MalformedRemoteValue, FallsBackToItsDefaultWithOneReportPerRun) {
  const auto& c = GetParam();
  std::vector<std::string> reports;
  // The callback holds a reference to the list, so the list is declared first and outlives the
  // decision.
  ProgWinRewardDecision decision([&](const std::string& message) { reports.push_back(message); });
  const Values values = {{c.key, c.value}};
  EXPECT_EQ(Config(values, &decision), Config());
  EXPECT_EQ(Config(values, &decision), Config()) << "read again at the next showing";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(c.key), std::string::npos) << reports[0];
}

// The values cover a missing entry, text, a negative number, a reversed range, a fraction where a
// whole amount is needed, a blank entry and nan. The last compares false with everything, so a
// plain below-zero check would let it through. Tests are named by key, so a key can appear once
// here.
INSTANTIATE_TEST_SUITE_P(
    Keys, MalformedRemoteValue,
    ::testing::Values(MalformedCase{"prog_reward_highlighter_amount", "5"},
                      MalformedCase{"prog_reward_present_amount", "1,x"},
                      MalformedCase{"chest_normal_highlighter_amount", "-1,5"},
                      MalformedCase{"chest_fancy_present_amount", "6,5"},
                      MalformedCase{"chest_infinity_highlighter_amount", "1.5,4"},
                      MalformedCase{"prog_reward_multiplier", "3,45,45,5"},
                      MalformedCase{"chest_normal_rewards", "49,50,,0"},
                      MalformedCase{"chest_fancy_rewards", "45,45,-5,5"},
                      MalformedCase{"chest_infinity_rewards", "nan,45,5,5"}),
    [](const auto& info) { return std::string(info.param.key); });

// Blanks around numbers are dropped and entries past the needed ones ignored, so " 2 , 9 ,1" reads
// as 2 to 9. Shares may be fractions, unlike amounts. Index 1 of the shares is the fancy chest.
TEST(RewardDecision, WrittenValuesAreReadWithBlanksAndExtraEntries) {
  const auto config = Config({{"prog_reward_present_amount", " 2 , 9 ,1"}, {"chest_fancy_rewards", "0.5,99.5,0,0"}});
  EXPECT_EQ(config.progPresentAmount, (RewardAmountRange{2, 9}));
  EXPECT_DOUBLE_EQ(config.chestShares[1][0], 0.5);
  EXPECT_DOUBLE_EQ(config.chestShares[1][1], 99.5);
}

}  // namespace
}  // namespace Tessarine::DialogsScreen
