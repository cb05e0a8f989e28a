#include "dialogs/ProgWinRewardDecision.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include "platform/system/Numbers.h"
#include "platform/system/Random.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

namespace {

namespace C = Core::Constants;
using C::CurrencyType;
using C::ProgLevelRewardType;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A comma-separated list of at least count non-negative decimal numbers; nothing when malformed.
std::optional<std::vector<double>> ParseNumbers(std::string_view text, size_t count) {
  std::vector<double> numbers;
  while (true) {
    const size_t comma = text.find(',');
    std::string_view entry = text.substr(0, comma);
    while (!entry.empty() && IsBlank(entry.front())) entry.remove_prefix(1);
    while (!entry.empty() && IsBlank(entry.back())) entry.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    if (entry.empty() || error != std::errc() || end != entry.data() + entry.size() || !std::isfinite(value) ||
        value < 0)
      return std::nullopt;
    numbers.push_back(value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (numbers.size() < count) return std::nullopt;
  return numbers;
}

std::optional<RewardAmountRange> ParseRange(std::string_view text) {
  const auto numbers = ParseNumbers(text, 2);
  if (!numbers) return std::nullopt;
  const auto min = Platform::WholeNumberFromDouble<int>((*numbers)[0]);
  const auto max = Platform::WholeNumberFromDouble<int>((*numbers)[1]);
  if (!min || !max || *min > *max) return std::nullopt;
  return RewardAmountRange{*min, *max};
}

template <size_t N>
std::optional<std::array<double, N>> ParseShares(std::string_view text) {
  const auto numbers = ParseNumbers(text, N);
  if (!numbers) return std::nullopt;
  std::array<double, N> shares{};
  for (size_t i = 0; i < N; ++i) shares[i] = (*numbers)[i];
  return shares;
}

std::string BuiltInDefault(std::string_view key) {
  for (const auto& [name, value] : Services::FirebaseManager::RemoteConfigDefaults())
    if (name == key && std::holds_alternative<std::string>(value)) return std::get<std::string>(value);
  return "";
}

int DrawAmount(const RewardAmountRange& range, Platform::Random& random) {
  // Both ends are included; a max at the int limit leaves that one value out rather than overflow.
  return random.Range(range.min, range.max == INT_MAX ? INT_MAX : range.max + 1);
}

// The roll against a running sum of written percentages: the sum is divided once, and compared in
// the roll's own precision, so a roll of 0.48 meets a sum of 48 exactly.
bool IsWithin(float roll, double writtenSum) { return roll <= static_cast<float>(writtenSum / 100.0); }

// Present, highlighters or key by the four shares; the fourth stands for a wallpaper, which the
// player holds all of already, so it is drawn again among the three. A share of 0 is never given,
// not even to a roll of exactly 0.
CurrencyType DrawChestContent(const std::array<double, 4>& shares, Platform::Random& random) {
  const float roll = random.Value();
  static constexpr CurrencyType kOrder[] = {CurrencyType::PRESENT, CurrencyType::HIGHLIGHTER, CurrencyType::KEY};
  double sum = 0;
  for (size_t i = 0; i < 3; ++i) {
    sum += shares[i];
    if (shares[i] > 0 && IsWithin(roll, sum)) return kOrder[i];
  }
  if (shares[3] > 0 && IsWithin(roll, sum + shares[3])) return kOrder[random.Range(0, 3)];
  return CurrencyType::NONE;
}

// A first chest of each kind holds what the player is meant to meet first.
constexpr std::array<std::array<double, 4>, 3> kFirstChestShares = {{
    {0, 100, 0, 0},  // normal: highlighters
    {0, 0, 0, 100},  // fancy: the redraw among the three
    {0, 0, 100, 0},  // infinity: one key
}};

}  // namespace

ProgWinRewardDecision::ProgWinRewardDecision(Reporter report) : report_(std::move(report)) {}

RewardDecisionConfig ProgWinRewardDecision::ReadConfig(const ValueSource& value) {
  // Reads one key with parse, and on a malformed value reports it (once a run) and parses the default.
  auto read = [&](std::string_view key, auto parse) {
    if (auto parsed = parse(value(key))) return *parsed;
    if (report_ && reportedKeys_.emplace(key).second)
      report_("caught error - remote config " + std::string(key) + " is malformed, the default is used");
    return *parse(BuiltInDefault(key));
  };
  auto range = [&](std::string_view key) { return read(key, ParseRange); };
  RewardDecisionConfig config;
  config.progHighlighterAmount = range(C::FRBS_RMTCFG_KEY_PROG_REWARD_HIGHLIGHTER_AMOUNT);
  config.progPresentAmount = range(C::FRBS_RMTCFG_KEY_PROG_REWARD_PRESENT_AMOUNT);
  config.multiplierShares = read(C::FRBS_RMTCFG_KEY_PROG_REWARD_MULTIPLIER, ParseShares<5>);
  config.chestShares = {read(C::FRBS_RMTCFG_KEY_CHEST_NORMAL_REWARDS, ParseShares<4>),
                        read(C::FRBS_RMTCFG_KEY_CHEST_FANCY_REWARDS, ParseShares<4>),
                        read(C::FRBS_RMTCFG_KEY_CHEST_INFINITY_REWARDS, ParseShares<4>)};
  config.chestHighlighterAmount = {range(C::FRBS_RMTCFG_KEY_CHEST_NORMAL_HIGHLIGHTER_COUNT),
                                   range(C::FRBS_RMTCFG_KEY_CHEST_FANCY_HIGHLIGHTER_COUNT),
                                   range(C::FRBS_RMTCFG_KEY_CHEST_INFINITY_HIGHLIGHTER_COUNT)};
  config.chestPresentAmount = {range(C::FRBS_RMTCFG_KEY_CHEST_NORMAL_PRESENT_COUNT),
                               range(C::FRBS_RMTCFG_KEY_CHEST_FANCY_PRESENT_COUNT),
                               range(C::FRBS_RMTCFG_KEY_CHEST_INFINITY_PRESENT_COUNT)};
  return config;
}

int ProgWinRewardDecision::DrawMultiplier(const std::array<double, 5>& shares, Platform::Random& random) {
  const float roll = random.Value();
  double sum = 0;
  for (size_t i = 0; i < shares.size(); ++i) {
    sum += shares[i];
    if (shares[i] > 0 && IsWithin(roll, sum)) return static_cast<int>(i) + 1;
  }
  return 1;
}

RewardDecision ProgWinRewardDecision::Decide(ProgLevelRewardType rewardType, bool isDoubleRewards,
                                             FirstChestFlags flags, const RewardDecisionConfig& config,
                                             Platform::Random& random) {
  RewardDecision d;
  d.rewardType = rewardType;
  auto grant = [&](CurrencyType currency, const RewardAmountRange& amount) {
    d.currencyType = currency;
    if (currency == CurrencyType::KEY) {
      d.currencyCount = 1;
      return;
    }
    d.currencyCount = DrawAmount(amount, random);
    d.currencyMultiplier = DrawMultiplier(config.multiplierShares, random);
  };
  switch (rewardType) {
    case ProgLevelRewardType::HIGHLIGHTER: grant(CurrencyType::HIGHLIGHTER, config.progHighlighterAmount); break;
    case ProgLevelRewardType::PRESENT: grant(CurrencyType::PRESENT, config.progPresentAmount); break;
    case ProgLevelRewardType::KEY: grant(CurrencyType::KEY, {}); break;
    case ProgLevelRewardType::CHEST_NORMAL:
    case ProgLevelRewardType::CHEST_FANCY:
    case ProgLevelRewardType::CHEST_INFINITY: {
      const size_t kind = static_cast<size_t>(rewardType) - static_cast<size_t>(ProgLevelRewardType::CHEST_NORMAL);
      bool* isFirstDone[] = {&flags.normal, &flags.fancy, &flags.infinity};
      auto shares = config.chestShares[kind];
      if (!*isFirstDone[kind]) {
        *isFirstDone[kind] = true;
        shares = kFirstChestShares[kind];
      }
      const CurrencyType content = DrawChestContent(shares, random);
      if (content == CurrencyType::HIGHLIGHTER) grant(content, config.chestHighlighterAmount[kind]);
      else if (content == CurrencyType::PRESENT) grant(content, config.chestPresentAmount[kind]);
      else if (content == CurrencyType::KEY) grant(content, {});
      break;
    }
    default: break;  // the chest room decides its own content; NONE shows nothing
  }
  if (isDoubleRewards && d.currencyType != CurrencyType::KEY)
    d.currencyCount = Platform::SaturatingAdd<int>(d.currencyCount, d.currencyCount);
  d.firstChestFlags = flags;
  return d;
}

}  // namespace Tessarine::DialogsScreen
