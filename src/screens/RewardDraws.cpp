/*
 * Turns configured texts, levels and random rolls into rewards and bingo targets. The parsers
 * return nothing for malformed text, so a caller can tell bad settings from real ones. The draw
 * functions keep no state of their own: they advance the random source passed in, so the number
 * and order of their rolls affect each later result.
 */
#include "screens/RewardDraws.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace Tessarine::Screens::RewardDraws {

using Core::Constants::ChestRoomRewardType;
using Core::Constants::CurrencyType;
using Core::Constants::PresentRewardType;

namespace {

// The parts of a comma-separated list, blanks around each part dropped.
std::vector<std::string> SplitAtCommas(const std::string& value) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = value.find(',', start);
    std::string part = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t first = part.find_first_not_of(" \t");
    const size_t last = part.find_last_not_of(" \t");
    // Empty parts are kept, so "1,,3" gives three parts and the number parser rejects the middle
    // one.
    parts.push_back(first == std::string::npos ? "" : part.substr(first, last - first + 1));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// A whole part's number, read the same in every locale; nothing when any of it is not a number.
template <typename T>
std::optional<T> ParseNumber(const std::string& part) {
  T out{};
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, out);
  // The whole part must be used up: "12a" fails at the "a", and a number too large for T fails
  // through ec.
  if (part.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::array<int, 3>> ParseBoardCategoriesCount(const std::string& value) {
  const auto parts = SplitAtCommas(value);
  if (parts.size() != 3) return std::nullopt;
  std::array<int, 3> counts{};
  for (size_t i = 0; i < 3; ++i) {
    const auto n = ParseNumber<int>(parts[i]);
    if (!n || *n < 0) return std::nullopt;
    counts[i] = *n;
  }
  if (counts[0] + counts[1] + counts[2] != 24) return std::nullopt;
  return counts;
}

// Levels above 30 start over at 1: 30 stays 30, 31 becomes 1, and 0 or less is raised to 1.
int BaseLevelFromProgression(int progLevelNum) {
  return progLevelNum > 30 ? progLevelNum - 30 : std::max(progLevelNum, 1);
}

int BaseLevelFromPreviousTarget(int previousTarget) {
  // One above the previous target after the same wrap: 30 gives 31, 31 gives 2, and 0 gives 2.
  return (previousTarget < 31 ? std::max(previousTarget, 1) : previousTarget - 30) + 1;
}

int TargetLevel(int baseLevel, int r) {
  // Up to base 28 the target is capped at 29, so 27 with r = 4 gives 29 and not 31. From 29 on it
  // depends on r alone: r = 4 gives 5.
  if (baseLevel <= 28) return std::max(std::min(baseLevel + r, 29), 1);
  return r + 1;
}

int DrawTargetStep(Platform::Random& random, bool isTutorialDone) { return random.Range(isTutorialDone ? 1 : 2, 5); }

CurrencyReward ScriptedChestReward(int counter, bool isFree) {
  switch (counter) {
    case 4: return isFree ? CurrencyReward{CurrencyType::PRESENT, 10} : CurrencyReward{CurrencyType::HIGHLIGHTER, 3};
    case 3: return isFree ? CurrencyReward{CurrencyType::HIGHLIGHTER, 10} : CurrencyReward{CurrencyType::PRESENT, 3};
    case 2: return {CurrencyType::KEY, 1};
    // In place of a background: every background is already open.
    default: return {CurrencyType::HIGHLIGHTER, 3};
  }
}

std::optional<std::array<float, 4>> ParseChestShares(const std::string& value) {
  const auto parts = SplitAtCommas(value);
  if (parts.size() != 4) return std::nullopt;
  std::array<float, 4> shares{};
  for (size_t i = 0; i < 4; ++i) {
    const auto n = ParseNumber<float>(parts[i]);
    // The float parser accepts "inf" and "nan", so these are turned away here. The sum of the
    // shares isn't checked.
    if (!n || !std::isfinite(*n) || *n < 0) return std::nullopt;
    shares[i] = *n / 100;
  }
  return shares;
}

std::array<float, 4> DefaultChestShares(bool isFree) {
  // Read without a check because both texts are fixed here and have four valid numbers.
  return *ParseChestShares(isFree ? "25,25,25,25" : "58,38,0.1,3.9");
}

CurrencyReward DrawChestReward(Platform::Random& random, const std::array<float, 4>& shares, bool isFree) {
  // With the shares 0.58, 0.38, 0.001 and 0.039, a roll of 0.5 gives presents, 0.9 gives
  // highlighters, and 0.97 lies past the third sum of 0.961 and goes to the extra pick.
  const float r = random.Value();
  CurrencyType type;
  if (r <= shares[0]) {
    type = CurrencyType::PRESENT;
  } else if (r <= shares[0] + shares[1]) {
    type = CurrencyType::HIGHLIGHTER;
  } else if (r <= shares[0] + shares[1] + shares[2]) {
    type = CurrencyType::KEY;
  } else {
    // A background, or a roll past every share (their float sum can fall short of 1): one of
    // the three currencies instead, so that no chest opens empty.
    const int pick = random.Range(1, 4);
    type = pick == 1 ? CurrencyType::PRESENT : pick == 2 ? CurrencyType::HIGHLIGHTER : CurrencyType::KEY;
  }
  if (type == CurrencyType::KEY) return {type, 1};
  return {type, isFree ? 10 : random.Range(1, 4)};
}

BestReward DrawBestReward(Platform::Random& random, bool isForceKey) {
  // Rolled even when the key is forced, so both cases use up this roll. Above 0.9 is a key, up to
  // 0.45 highlighters, between them presents.
  const float r = random.Value();
  if (isForceKey || r > 0.9f) return {ChestRoomRewardType::KEY, 1, 6};
  if (r <= 0.45f) {
    const int count = random.Range(3, 7);
    // A bigger prize appears later: 3 or 4 may come from opening 3 on, 5 or more only from opening
    // 6.
    return {ChestRoomRewardType::HIGHLIGHTER, count, count < 5 ? 3 : 6};
  }
  const int count = random.Range(3, 6);
  return {ChestRoomRewardType::PRESENT, count, count < 5 ? 3 : 6};
}

int DrawBestRewardAppearIndex(Platform::Random& random, int lowestOpening) { return random.Range(lowestOpening, 9); }

ChestRoomRewardType DrawRoomOpening(Platform::Random& random) {
  return random.Value() <= 0.5f ? ChestRoomRewardType::HIGHLIGHTER : ChestRoomRewardType::PRESENT;
}

// Follows the current rounding mode, by default ties to even: 3.5 and 4.5 both give 4.
int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

PresentDraw DrawPresent(Platform::Random& random) {
  // The end amounts 3 and 5 each cover half a unit of the range and 4 a whole one, so 4 takes the
  // widest part.
  if (random.Value() <= 0.75f) return {PresentRewardType::HIGHLIGHTER, RoundHalfToEven(random.Range(3.0f, 5.0f))};
  return {PresentRewardType::KEY, 1};
}

}  // namespace Tessarine::Screens::RewardDraws
