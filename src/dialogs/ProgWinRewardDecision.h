#pragma once
// What a won level's reward gives, decided before the player sees it: the currency, how many and
// the factor a watched video applies. Kept apart from the reward panel's look so that every roll
// can be pinned against a scripted random source.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/Constants.h"

namespace Tessarine::Platform {
class Random;
}

namespace Tessarine::DialogsScreen {

// The once-only flags of the player's first normal, fancy and infinity chest.
struct FirstChestFlags {
  bool normal = false;
  bool fancy = false;
  bool infinity = false;
  bool operator==(const FirstChestFlags&) const = default;
};

// One inclusive min..max amount.
struct RewardAmountRange {
  int min = 0;
  int max = 0;
  bool operator==(const RewardAmountRange&) const = default;
};

// The twelve remote values the decision reads, checked and parsed.
struct RewardDecisionConfig {
  RewardAmountRange progHighlighterAmount;
  RewardAmountRange progPresentAmount;
  // The chances of the factors 1 to 5, as written (percentages).
  std::array<double, 5> multiplierShares{};
  // Present, highlighters, key and the fourth share, as written, by chest: normal, fancy, infinity.
  std::array<std::array<double, 4>, 3> chestShares{};
  std::array<RewardAmountRange, 3> chestHighlighterAmount;
  std::array<RewardAmountRange, 3> chestPresentAmount;
  bool operator==(const RewardDecisionConfig&) const = default;
};

struct RewardDecision {
  Core::Constants::ProgLevelRewardType rewardType = Core::Constants::ProgLevelRewardType::NONE;
  Core::Constants::CurrencyType currencyType = Core::Constants::CurrencyType::NONE;
  int currencyCount = 0;
  int currencyMultiplier = 1;
  // The flags after the decision: a first chest sets its own at once.
  FirstChestFlags firstChestFlags;
};

class ProgWinRewardDecision {
 public:
  using ValueSource = std::function<std::string(std::string_view key)>;
  using Reporter = std::function<void(const std::string& message)>;

  // report receives one message per malformed key for the life of this object (one run).
  explicit ProgWinRewardDecision(Reporter report = {});

  // Reads and checks the twelve values; a malformed one gives that key's built-in default.
  RewardDecisionConfig ReadConfig(const ValueSource& value);
  // The reward of a level of type rewardType.
  static RewardDecision Decide(Core::Constants::ProgLevelRewardType rewardType, bool isDoubleRewards,
                               FirstChestFlags flags, const RewardDecisionConfig& config, Platform::Random& random);
  // One draw of the factor from the five written chances: the first whose running sum reaches
  // the roll, 1 past the sum.
  static int DrawMultiplier(const std::array<double, 5>& shares, Platform::Random& random);

 private:
  Reporter report_;
  std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace Tessarine::DialogsScreen
