#pragma once
// The board, bank and clock a puzzle starts with, per mode and level, from the per-level
// tables and their remote overrides. Pure: the caller reads the stored state and settings.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Constants.h"

namespace Tessarine::GameScreen {

struct PuzzleSetup {
  int cols = 11;
  int rows = 11;
  int itemCount = 9;
  bool isExtraTilesAllowed = false;
  // -2 frozen, -1 hidden, 0 counting up, above 0 counting down from it (plus the extra).
  int clockSeconds = 0;
  int clockExtraSeconds = 0;
  Core::Constants::GameDifficulty difficulty = Core::Constants::GameDifficulty::EASY;
  // The level the tables were read at, 1 to 30.
  int lapLevelNum = 1;
  // The stored level lay outside what the tables cover and was brought into 1..30.
  bool isLevelClamped = false;
};

// The active string of a remote-configuration key.
using RemoteStringLookup = std::function<std::string(std::string_view key)>;

// The entry at index of a comma-separated override list (empty pieces count), when it is a
// whole number that fits 32 bits: an optional sign and decimal digits, blanks around allowed.
std::optional<int> OverrideListEntry(std::string_view list, int index);

struct ProgressionSetupInput {
  // The category's stored progression level: 1 to 30 first lap, 31 to 60 the replay lap.
  int storedLevelNum = 1;
  bool isEmojiCategory = false;
  // The category was the tutorial's choice, or "board_size" reads 1.
  bool isTutorialBoard = false;
  bool isTutorialActive = false;
  int extraSeconds = 0;
};

PuzzleSetup ProgressionSetup(const ProgressionSetupInput& input, const RemoteStringLookup& remote);

// The trial of a locked category at levelNum (clamped to 1..30): the first-lap tables, never a
// frozen clock, never a doubled emoji count.
PuzzleSetup TempProgressionUnlockSetup(int levelNum, bool isEmojiCategory, bool isTutorialBoard,
                                       const RemoteStringLookup& remote);

PuzzleSetup InfiniteSetup(Core::Constants::GameDifficulty difficulty, bool isEmojiCategory, bool isTimerOn);

// The player's infinity level N (1 to 30); no overrides.
PuzzleSetup InfinitySetup(int infinityLevelNum, int extraSeconds);

// Daily puzzles, free highlighters: 11 by 11, nine words, no clock.
PuzzleSetup UntimedSetup();

}  // namespace Tessarine::GameScreen
