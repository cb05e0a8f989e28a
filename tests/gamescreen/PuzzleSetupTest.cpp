// The board, bank and clock each mode and level starts with, and what the remote overrides
// may change.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gamescreen/PuzzleSetup.h"

namespace Tessarine::GameScreen {
namespace {

using Core::Constants::GameDifficulty;

// One row of a start set-up, in the order in which the tables below write it. A clock of -2 stands
// for frozen and -1 for the timer setting being off.
struct Expected {
  int cols, rows;
  bool isExtraTiles;
  int items, seconds, extraSeconds;
  GameDifficulty difficulty;
};

// Uses EXPECT throughout, so one run reports each field that differs. isLevelClamped is not
// compared here; tests that care about it check it themselves.
void ExpectSetup(const PuzzleSetup& s, const Expected& e) {
  EXPECT_EQ(s.cols, e.cols);
  EXPECT_EQ(s.rows, e.rows);
  EXPECT_EQ(s.isExtraTilesAllowed, e.isExtraTiles);
  EXPECT_EQ(s.itemCount, e.items);
  EXPECT_EQ(s.clockSeconds, e.seconds);
  EXPECT_EQ(s.clockExtraSeconds, e.extraSeconds);
  EXPECT_EQ(s.difficulty, e.difficulty);
}

// Builds a lookup that owns its values, so it can outlive the map passed in. A key that is not in
// the map yields an empty string, and Remote({}) thus leaves the tables as they are.
RemoteStringLookup Remote(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view key) {
    auto it = values.find(std::string(key));
    return it == values.end() ? std::string() : it->second;
  };
}

constexpr auto E = GameDifficulty::EASY;
constexpr auto M = GameDifficulty::MEDIUM;
constexpr auto H = GameDifficulty::HARD;

// Stored levels 31 to 60 read the replay tables as levels 1 to 30. The first-lap rows here lose 5
// seconds a level: level 21 has 230 - 20 × 5 = 130. Extra tiles appear between levels 9 and 10,
// and the twelfth row between 20 and 21.
TEST(PuzzleSetup, ProgressionWordLevelsFollowTheirLapTables) {
  struct Case {
    int storedLevel;
    Expected expected;
    bool isClamped;
  };
  const Case cases[] = {
      {1, {11, 11, false, 9, 230, 90, E}, false},   {9, {11, 11, false, 13, 190, 90, E}, false},
      {10, {11, 11, true, 13, 185, 90, E}, false},  {20, {11, 11, true, 18, 135, 90, M}, false},
      {21, {11, 12, true, 19, 130, 90, H}, false},  {30, {11, 12, true, 19, 85, 90, H}, false},
      {31, {11, 11, false, 12, 180, 90, E}, false}, {60, {11, 12, true, 22, 70, 90, H}, false},
      // Locked (0) and past both laps (61) read the nearest end of the tables.
      {0, {11, 11, false, 9, 230, 90, E}, true},    {61, {11, 12, true, 22, 70, 90, H}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stored level " + std::to_string(c.storedLevel));
    const auto s = ProgressionSetup({.storedLevelNum = c.storedLevel}, Remote({}));
    ExpectSetup(s, c.expected);
    // Level 0 gives the same board as 1, and 61 the same as 60, so only this flag tells them
    // apart.
    EXPECT_EQ(s.isLevelClamped, c.isClamped);
  }
}

TEST(PuzzleSetup, TutorialBoardIsSmallInTheFirstLapOnly) {
  const auto first = ProgressionSetup({.storedLevelNum = 1, .isTutorialBoard = true}, Remote({}));
  ExpectSetup(first, {8, 8, false, 4, 80, 90, E});
  const auto late = ProgressionSetup({.storedLevelNum = 21, .isTutorialBoard = true}, Remote({}));
  ExpectSetup(late, {8, 9, false, 12, 170, 90, H});
  // Same values as the ordinary level 31: the tutorial flag has no effect in the replay lap.
  const auto replay = ProgressionSetup({.storedLevelNum = 31, .isTutorialBoard = true}, Remote({}));
  ExpectSetup(replay, {11, 11, false, 12, 180, 90, E});
}

TEST(PuzzleSetup, ActiveTutorialFreezesWordClocksButNotEmojiClocks) {
  const auto word = ProgressionSetup({.storedLevelNum = 3, .isTutorialActive = true, .extraSeconds = 30}, Remote({}));
  EXPECT_EQ(word.clockSeconds, -2);
  // The extra time is still added up while the clock is frozen: 90 + 30 = 120.
  EXPECT_EQ(word.clockExtraSeconds, 120);
  const auto emoji =
      ProgressionSetup({.storedLevelNum = 3, .isEmojiCategory = true, .isTutorialActive = true}, Remote({}));
  EXPECT_EQ(emoji.clockSeconds, 90);
}

// Stored level 55 is level 25 of the replay. The trial test shows level 25 undoubled, with 12
// items and 60 seconds, which gives 24 items and 90 seconds here.
TEST(PuzzleSetup, EmojiReplayDoublesItemsAndAddsThirtySeconds) {
  ExpectSetup(ProgressionSetup({.storedLevelNum = 5, .isEmojiCategory = true}, Remote({})), {5, 5, false, 6, 90, 90, E});
  ExpectSetup(ProgressionSetup({.storedLevelNum = 55, .isEmojiCategory = true}, Remote({})),
              {5, 5, false, 24, 90, 90, H});
}

TEST(PuzzleSetup, InfiniteByDifficultyAndTimerSetting) {
  ExpectSetup(InfiniteSetup(E, false, true), {11, 11, false, 9, 0, 0, E});
  ExpectSetup(InfiniteSetup(M, false, true), {11, 11, true, 14, 0, 0, M});
  ExpectSetup(InfiniteSetup(H, false, false), {11, 12, true, 19, -1, 0, H});
  ExpectSetup(InfiniteSetup(E, true, false), {5, 5, false, 6, -1, 0, E});
  ExpectSetup(InfiniteSetup(M, true, true), {5, 5, false, 8, 0, 0, M});
  ExpectSetup(InfiniteSetup(H, true, true), {5, 5, false, 12, 0, 0, H});
}

// The second argument becomes the extra time as given. There is no replay lap in this mode: 31 is
// clamped to 30 instead of reading the second tables.
TEST(PuzzleSetup, InfinityGrowsTheBoardAfterLevelTwenty) {
  ExpectSetup(InfinitySetup(20, 15), {11, 11, true, 18, 135, 15, M});
  ExpectSetup(InfinitySetup(21, 0), {11, 12, true, 19, 130, 0, H});
  const auto past = InfinitySetup(31, 0);
  EXPECT_TRUE(past.isLevelClamped);
  EXPECT_EQ(past.lapLevelNum, 30);
  EXPECT_TRUE(InfinitySetup(0, 0).isLevelClamped);
}

TEST(PuzzleSetup, TrialClampsItsLevelAndNeverDoublesOrFreezes) {
  const auto below = TempProgressionUnlockSetup(0, false, false, Remote({}));
  ExpectSetup(below, {11, 11, false, 9, 230, 90, E});
  // A trial of level 0 plays level 1 without reporting a clamp, unlike the other two modes, which
  // set the flag.
  EXPECT_FALSE(below.isLevelClamped);
  ExpectSetup(TempProgressionUnlockSetup(40, false, false, Remote({})), {11, 12, true, 19, 85, 90, H});
  ExpectSetup(TempProgressionUnlockSetup(25, true, false, Remote({})), {5, 5, false, 12, 60, 90, H});
  ExpectSetup(TempProgressionUnlockSetup(12, false, true, Remote({})), {8, 8, false, 9, 150, 90, M});
  const auto overridden =
      TempProgressionUnlockSetup(2, false, false, Remote({{"progression_word_count", "1,5"}}));
  EXPECT_EQ(overridden.itemCount, 5);
}

TEST(PuzzleSetup, OverrideListKeepsEmptyPiecesAndSkipsNonNumbers) {
  const auto remote = Remote({{"progression_word_count", "12,,x,15"}});
  // Entry n belongs to level n. The empty second piece keeps its place, so 15 stays with level 4,
  // and levels 2 and 3 fall back to the table. Levels 5 and 6 lie beyond the list and do the same.
  const int expected[] = {12, 9, 10, 15, 11, 11};
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(ProgressionSetup({.storedLevelNum = level}, remote).itemCount, expected[level - 1]);
  }
}

// An override that parses but would break the puzzle keeps the table value: no bank without
// words, no clock that is frozen or hidden, nothing outside 32 bits.
TEST(PuzzleSetup, OverrideEntriesThatWouldBreakThePuzzleKeepTheTable) {
  // Each row checks items and seconds together, so an override of one must leave the other at its
  // table value. Zero is refused as a word count but accepted as a time. The reset lists count
  // from the replay's first level: stored level 32 takes the second entry, so "0,3" gives 3.
  struct Case {
    const char* key;
    const char* list;
    int storedLevel;
    int items, seconds;
  };
  const Case cases[] = {
      {"progression_word_count", " 7 ", 1, 7, 230},
      {"progression_word_count", "+8", 1, 8, 230},
      {"progression_word_count", "0", 1, 9, 230},
      {"progression_word_count", "-5", 1, 9, 230},
      {"progression_word_count", "99999999999", 1, 9, 230},
      {"progression_word_count", "+-3", 1, 9, 230},
      {"progression_time_change", " 7 ", 1, 9, 7},
      {"progression_time_change", "0", 1, 9, 0},
      {"progression_time_change", "-5", 1, 9, 230},
      {"progression_time_change", "-2", 1, 9, 230},
      {"progression_time_change", "99999999999", 1, 9, 230},
      {"reset_mode_word_count", "0,3", 32, 3, 175},
      {"reset_mode_time", "-2,44", 32, 12, 44},
      {"reset_mode_time", "-2", 31, 12, 180},
      {"emoji_time_change", "-1", 1, 6, 90},
      {"tutorial_word_count", "0", 1, 4, 80},
      {"tutorial_word_count", "5", 1, 5, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = \"" + c.list + "\"");
    // The key decides which board is set up, because the emoji and tutorial lists apply to their
    // own kind of board.
    const bool isEmoji = std::string(c.key) == "emoji_time_change";
    const bool isTutorial = std::string(c.key) == "tutorial_word_count";
    const auto s = ProgressionSetup(
        {.storedLevelNum = c.storedLevel, .isEmojiCategory = isEmoji, .isTutorialBoard = isTutorial},
        Remote({{c.key, c.list}}));
    EXPECT_EQ(s.itemCount, c.items);
    EXPECT_EQ(s.clockSeconds, c.seconds);
  }
}

}  // namespace
}  // namespace Tessarine::GameScreen
