#pragma once
// The reward draws of the bingo card, its chests, the chest room and the presents, apart from
// their screens so that the rewards tool runs them without a window. Each takes the game's one
// random source and draws in the order the screens rely on.
#include <array>
#include <optional>
#include <string>

#include "core/Constants.h"
#include "platform/system/Random.h"

namespace Tessarine::Screens::RewardDraws {

// A currency and its amount; NONE with 0 when nothing was won.
struct CurrencyReward {
  Core::Constants::CurrencyType type = Core::Constants::CurrencyType::NONE;
  int count = 0;
};

// ---- Bingo card

// The counts of unlocked, locked and marked categories of a random card: three whole numbers,
// none negative, adding up to 24; nothing otherwise.
std::optional<std::array<int, 3>> ParseBoardCategoriesCount(const std::string& value);
// A cell's target level from the base level L of its category (see BaseLevel) and r.
int TargetLevel(int baseLevel, int r);
// The base level: from the category's progression level, or from the previous target of the
// same key on this card.
int BaseLevelFromProgression(int progLevelNum);
int BaseLevelFromPreviousTarget(int previousTarget);
// Draws r: 1..4 once the tutorial is done, else 2..4.
int DrawTargetStep(Platform::Random& random, bool isTutorialDone);

// ---- Bingo chests

// The scripted reward of a chest kind by its counter before the opening (1 to 4).
CurrencyReward ScriptedChestReward(int counter, bool isFree);
// The four shares (presents, highlighters, keys, backgrounds) as fractions; nothing when the
// text is not four non-negative numbers.
std::optional<std::array<float, 4>> ParseChestShares(const std::string& value);
// The built-in shares of a kind ("25,25,25,25" free, "58,38,0.1,3.9" category).
std::array<float, 4> DefaultChestShares(bool isFree);
// A drawn chest reward: r against the running sums, a background replaced by a pick of the
// three currencies, the amount by kind. A roll above every sum gives NONE.
CurrencyReward DrawChestReward(Platform::Random& random, const std::array<float, 4>& shares, bool isFree);

// ---- Chest room

struct BestReward {
  Core::Constants::ChestRoomRewardType type = Core::Constants::ChestRoomRewardType::KEY;
  int count = 1;
  int lowestOpening = 6;
};
// r is drawn first in every case; the forced key (the banner's first visit) then wins.
BestReward DrawBestReward(Platform::Random& random, bool isForceKey);
// The opening, 0..8, that yields the best reward.
int DrawBestRewardAppearIndex(Platform::Random& random, int lowestOpening);
// Any other opening: one highlighter or one present.
Core::Constants::ChestRoomRewardType DrawRoomOpening(Platform::Random& random);

// ---- Presents

// A float amount rounded to the nearest whole number, ties to even.
int RoundHalfToEven(float value);
// One present: highlighters (3 to 5) with r up to 0.75, else one key.
struct PresentDraw {
  Core::Constants::PresentRewardType type = Core::Constants::PresentRewardType::HIGHLIGHTER;
  int count = 0;
};
PresentDraw DrawPresent(Platform::Random& random);

}  // namespace Tessarine::Screens::RewardDraws
