/*
 * Pins the game's constants to literal copies of their values, so that an edited table, a moved
 * enumerator or a renamed key fails here. Longer checks walk a local array of cases, and the rest
 * look at single entries. Per-level tables are arrays read at level minus one, while the reward
 * dictionaries are asked with the level itself. The tests share no changing state and may run in
 * any order.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

#include "core/Constants.h"
#include "core/Helper.h"

using namespace Tessarine;
using namespace Tessarine::Core;

// Compares numbers and not names, so inserting an enumerator ahead of a listed one shifts it and
// fails here even though the game still compiles.
TEST(Constants, StoredEnumNumbersAreKept) {
  using namespace Constants;
  struct Case {
    int32_t value, stored;
  };
  const Case cases[] = {
      {ToInt(GameMode::INFINITE), 0},         {ToInt(GameMode::INFINITY_), 2},
      {ToInt(GameMode::FREE_HIGHLIGHTERS), 6}, {ToInt(ScreenState::PRESENT), 8},
      {ToInt(ScreenState::STATS), 10},         {ToInt(CategoryItemType::EMOJIS), 1},
      {ToInt(NuLobbyBannerType::IMMERSIVE_AD), 10}, {ToInt(ProgLevelRewardType::CHEST_NORMAL), 5},
      {ToInt(ProgLevelRewardType::CHEST_INFINITY), 7}, {ToInt(ChestRoomSource::INFINITY_), 3},
      {ToInt(SideMenuButtonType::ACHIEVEMENTS), 4}, {ToInt(SideMenuButtonType::SETTINGS), 11},
      {ToInt(CustomExitGameAction::SHOW_SIGN_IN_DIALOG), 5}, {ToInt(DialogType::FREE_HINTS), 10},
      {ToInt(DialogType::SIGN_OUT), 23},       {ToInt(Direction::DOWN_LEFT), 8},
      {ToInt(HeaderInfoButtonType::PRESENT), 4}, {ToInt(CurrencyType::WALLPAPER), 4},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, c.stored);
}

TEST(Constants, PerLevelTablesHoldTheirLevelEnds) {
  using namespace Constants;
  struct Case {
    // A reference lets many rows name one table without each copying it.
    const LevelTable& table;
    int level, value;
  };
  const Case cases[] = {
      {PROG_WORDS_ITEM_COUNT_ARRAY, 1, 9},        {PROG_WORDS_ITEM_COUNT_ARRAY, 20, 18},
      {PROG_WORDS_ITEM_COUNT_ARRAY, 21, 19},      {PROG_WORDS_ITEM_COUNT_ARRAY, 30, 19},
      {PROG_WORDS_SECONDS_ARRAY, 1, 230},         {PROG_WORDS_SECONDS_ARRAY, 30, 85},
      {PROG_WORDS_RESET_ITEM_COUNT_ARRAY, 14, 18}, {PROG_WORDS_RESET_ITEM_COUNT_ARRAY, 15, 19},
      {PROG_WORDS_RESET_ITEM_COUNT_ARRAY, 16, 19}, {PROG_WORDS_RESET_ITEM_COUNT_ARRAY, 22, 19},
      {PROG_WORDS_RESET_ITEM_COUNT_ARRAY, 23, 20}, {PROG_WORDS_RESET_ITEM_COUNT_ARRAY, 28, 20},
      {PROG_WORDS_RESET_ITEM_COUNT_ARRAY, 29, 21}, {PROG_WORDS_RESET_ITEM_COUNT_ARRAY, 30, 22},
      {PROG_WORDS_RESET_SECONDS_ARRAY, 15, 110},  {PROG_WORDS_RESET_SECONDS_ARRAY, 16, 110},
      {PROG_WORDS_RESET_SECONDS_ARRAY, 30, 70},   {PROG_WORDS_TUTORIAL_ITEM_COUNT_ARRAY, 4, 4},
      {PROG_WORDS_TUTORIAL_ITEM_COUNT_ARRAY, 5, 6}, {PROG_WORDS_TUTORIAL_ITEM_COUNT_ARRAY, 18, 9},
      {PROG_WORDS_TUTORIAL_ITEM_COUNT_ARRAY, 19, 12}, {PROG_WORDS_TUTORIAL_ITEM_COUNT_ARRAY, 26, 15},
      {PROG_WORDS_TUTORIAL_SECONDS_ARRAY, 4, 80}, {PROG_WORDS_TUTORIAL_SECONDS_ARRAY, 10, 110},
      {PROG_WORDS_TUTORIAL_SECONDS_ARRAY, 19, 150}, {PROG_WORDS_TUTORIAL_SECONDS_ARRAY, 20, 170},
      {PROG_EMOJI_SECONDS_ARRAY, 10, 90},         {PROG_EMOJI_SECONDS_ARRAY, 11, 75},
      {PROG_EMOJI_SECONDS_ARRAY, 21, 60},
  };
  // Level 1 sits at index 0, so the row for level 30 reads index 29. Rows must use levels from 1
  // up, because 0 would become a huge unsigned index.
  for (const auto& c : cases) EXPECT_EQ(c.table[static_cast<size_t>(c.level - 1)], c.value) << "level " << c.level;
  // Fills in the levels between the two ends above: 230 at level 1, less 29 steps of 5, is 85 at
  // level 30.
  for (size_t i = 1; i < 30; ++i) EXPECT_EQ(PROG_WORDS_SECONDS_ARRAY[i], PROG_WORDS_SECONDS_ARRAY[i - 1] - 5);
  // The tutorial runs: 4 x4, 6 x6, 9 x8, 12 x7, 15 x5 and 80 x4, 110 x6, 150 x9, 170 x11.
  auto count = [](const LevelTable& t, int v) { return std::count(t.begin(), t.end(), v); };
  // Counts ignore position, so they work together with the rows above. Eight nines ending at level
  // 18 are levels 11 to 18.
  EXPECT_EQ(count(PROG_WORDS_TUTORIAL_ITEM_COUNT_ARRAY, 9), 8);
  EXPECT_EQ(count(PROG_WORDS_TUTORIAL_ITEM_COUNT_ARRAY, 12), 7);
  EXPECT_EQ(count(PROG_WORDS_TUTORIAL_SECONDS_ARRAY, 150), 9);
  EXPECT_EQ(count(PROG_WORDS_TUTORIAL_SECONDS_ARRAY, 170), 11);
}

TEST(Constants, RewardDictsAnswerCountsOfTheirLevels) {
  using namespace Constants;
  EXPECT_EQ(PROG_REWARD_CHEST_DICT.CountOf(25), 3);
  EXPECT_EQ(PROG_REWARD_CHEST_DICT.CountOf(8), 0);
  EXPECT_TRUE(PROG_REWARD_KEY_DICT.ContainsKey(30));
  EXPECT_EQ(PROG_RESET_REWARD_CHEST_DICT.CountOf(24), 6);
  EXPECT_EQ(PROG_RESET_REWARD_KEY_DICT.size(), 2u);
  // Two different measures happen to be 13: the number of levels with an entry, and the count held
  // for level 26.
  EXPECT_EQ(INFINITY_REWARD_CHEST_DICT.size(), 13u);
  EXPECT_EQ(INFINITY_REWARD_CHEST_DICT.CountOf(26), 13);
  EXPECT_FALSE(INFINITY_REWARD_CHEST_DICT.ContainsKey(17));
  EXPECT_EQ(INFINITY_REWARD_KEY_DICT.CountOf(27), 1);
}

TEST(Constants, WordAndKeyTables) {
  using namespace Constants;
  EXPECT_EQ(ALPHABET_ARRAY.front(), "A");
  EXPECT_EQ(ALPHABET_ARRAY.back(), "Z");
  // Together with the last entry being Z this also fixes the length at 26, since index 25 is the
  // one that gives Z.
  for (size_t i = 0; i < ALPHABET_ARRAY.size(); ++i) EXPECT_EQ(ALPHABET_ARRAY[i], std::string(1, static_cast<char>('A' + i)));
  // A set keeps one of each word, so 99 is the number of distinct words, and replacing a word by a
  // repeat of another fails.
  const std::set<std::string_view> late(ANIMALS_LATE_APPEARANCE_WORDS_ARRAY.begin(), ANIMALS_LATE_APPEARANCE_WORDS_ARRAY.end());
  EXPECT_EQ(late.size(), 99u);
  EXPECT_EQ(ANIMALS_LATE_APPEARANCE_WORDS_ARRAY.front(), "PACK");
  EXPECT_EQ(ANIMALS_LATE_APPEARANCE_WORDS_ARRAY.back(), "INFANT");
  EXPECT_EQ(LANG_CODE_ARRAY, (std::array<std::string_view, 3>{"en", "es", "fr"}));
  EXPECT_EQ(NULOBBY_NORMAL_BG_KEY_ARRAY.back(), "normal8");
  EXPECT_EQ(CHALLENGE_SLOT_ARRAY[9], "legendary-1");
  // GameHarness::WriteSavedState spells out the same sdata/state.json under its data folder, so a
  // move of the file has to be made there too.
  EXPECT_EQ(LOCAL_FILE_PATH_STATE("/data"), std::filesystem::path("/data/sdata/state.json"));
  EXPECT_EQ(LOCAL_FILE_PATH_WORDS_INDEXES("/data"), std::filesystem::path("/data/sdata/wordsindexes.json"));
  // Eleven ids go in and a repeated value would collapse, so a size of 11 means no two are equal.
  // A new id is covered only once it is added here and the count raised.
  const std::set<int32_t> tweenIds{TWEEN_ID_HEADER_CLOCK, TWEEN_ID_LOBBY_SCREEN, TWEEN_ID_LEVEL_MAP_SCREEN,
                                   TWEEN_ID_MULT_MATCH_PANEL_BUSY_DOTS, TWEEN_ID_MULT_MATCH_PANEL_EMOJI_BUTTONS,
                                   TWEEN_ID_ADD_FRIEND_DIALOG_BUSY_DOTS, TWEEN_ID_CATEGORY_STATS_DIALOG,
                                   TWEEN_ID_DAILY_CHALLENGE_DIALOG, TWEEN_ID_STATS_SCREEN,
                                   TWEEN_ID_SIGN_IN_DIALOG_BUSY_DOTS, TWEEN_ID_TUTORIAL};
  EXPECT_EQ(tweenIds.size(), 11u);
}

TEST(Constants, ColoursAreTheirHtmlTexts) {
  using namespace Constants;
  EXPECT_EQ(COLOR_BLUE, Platform::Color::FromBytes(0x17, 0x8c, 0xc3));
  EXPECT_EQ(COLOR_RED, Helper::StringToColor("#f04e51"));
  EXPECT_EQ(BOARD_SELECTION_LINE_COLOR_ARRAY[0], COLOR_GREEN);
  EXPECT_EQ(BOARD_SELECTION_LINE_COLOR_ARRAY[4], COLOR_PURPLE);
  // The float divisor matters: 191 / 255 in integers would be 0 and not about 0.749.
  EXPECT_EQ(BOARD_TILE_COLOR_NOT_SELECTED_DARK_MODE, Platform::Color(191 / 255.0f, 191 / 255.0f, 191 / 255.0f, 1));
  EXPECT_EQ(HEADER_CLOCK_COLOR_COUNTDOWN, Platform::Color(1, 0, 0, 1));
}
