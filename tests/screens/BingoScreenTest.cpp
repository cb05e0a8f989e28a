// The bingo card: the fixed first card and random ones, target levels, the stored form, lines,
// letters, expiry and the countdown, the chests, and the screen's showings driven by touches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/PickGameModeDialog.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/motion/Clock.h"
#include "platform/system/Random.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/BingoScreenBoardTile.h"
#include "screens/RewardDraws.h"
#include "screens/RewardScreensRig.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::CurrencyType;
using Core::Constants::ScreenState;
using Platform::Json;
using Screens::BingoScreenManager;
using Screens::BingoScreen::BoardTile;
namespace Draws = Screens::RewardDraws;

// Every target step of a new card scripted as r (24 draws).
Platform::ScriptedRandom Steps(int r) {
  Platform::ScriptedRandom random;
  for (int i = 0; i < 24; ++i) random.Int(r);
  return random;
}

// Makes a new card now with the game's own draws.
void NewCard(RewardScreensRig& rig) {
  rig.retention().SetBingoResetTime(rig.lang(), true);
  rig.bingo().SetBoard();
}

// Makes a new card now with the draws given; the game's own random source comes back after.
void NewCard(RewardScreensRig& rig, Platform::Random& random) {
  auto& scene = rig.harness().scene();
  Platform::Random* own = scene.Service<Platform::Random>();
  scene.Provide<Platform::Random>(&random);
  rig.retention().SetBingoResetTime(rig.lang(), true);
  rig.bingo().SetBoard();
  scene.Provide<Platform::Random>(own);
}

BoardTile& Cell(RewardScreensRig& rig, int row, int col) { return *rig.bingo().tileMap[row][col]; }

// Earns a cell the way a puzzle does: its category asks for its letter, then the word is found.
void Earn(RewardScreensRig& rig, int row, int col) {
  BoardTile& cell = Cell(rig, row, col);
  rig.bingo().selectedTile = &cell;
  rig.bingo().SetSelectedBoardTileAsEarned();
}

constexpr const char* kNewFirstCard =
    R"([{"ck":"animals","pl":2},{"ck":"countries","pl":2},{"ck":"characters","pl":2},{"ck":"sports","pl":2},)"
    R"({"ck":"movies","pl":2},{"ck":"songs","pl":2},{"ck":"brands","pl":2},{"ck":"science","pl":2},)"
    R"({"ck":"celebrities","pl":2},{"ck":"countries","pl":4},{"ck":"80s","pl":2},{"ck":"90s","pl":2},)"
    R"({"ck":"*free*","e":1},{"ck":"art","pl":2},{"ck":"characters","pl":4},{"ck":"animals","pl":4},)"
    R"({"ck":"astronomy","pl":2},{"ck":"school","pl":2},{"ck":"america","pl":2},{"ck":"astronomy","pl":4},)"
    R"({"ck":"science","pl":4},{"ck":"games","pl":2},{"ck":"songs","pl":4},{"ck":"movies","pl":4},)"
    R"({"ck":"underwater","pl":2}])";

TEST(BingoCard, FirstCardIsTheFixedListWithColumnLettersAndCyclingBackgrounds) {
  RewardScreensRig rig;
  auto random = Steps(1);
  NewCard(rig, random);
  EXPECT_EQ(rig.StoredCells(), kNewFirstCard);
  EXPECT_FALSE(rig.retention().GetIsBingo(rig.lang()));
  const auto& keys = BingoScreenManager::FirstCardCategoryKeys();
  size_t next = 0;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) {
      BoardTile& cell = Cell(rig, row, col);
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
      if (row == 2 && col == 2) {
        EXPECT_TRUE(cell.isFree && cell.isEarned);
        EXPECT_EQ(cell.letter, "");
        continue;
      }
      EXPECT_EQ(cell.categoryDef->key, keys[next]);
      EXPECT_EQ(cell.letter, std::string(1, "BINGO"[col]));
      auto* bg = cell.play->FindChild("Background")->GetComponent<Platform::Image>();
      EXPECT_EQ(bg->sprite, rig.bingo().backgroundSprites[next % 5]);
      EXPECT_FALSE(cell.lock->activeSelf());
      ++next;
    }
}

TEST(BingoCard, TargetLevelsRunOneToFourAheadWithinTheLap) {
  struct Case {
    const char* what;
    int baseFrom;  // a progression level, or a previous target when repeat
    bool repeat;
    int r;
    int target;
  };
  const Case cases[] = {
      {"never opened, r 1", 0, false, 1, 2},   {"never opened, r 4", 0, false, 4, 5},
      {"level 45, r 1", 45, false, 1, 16},     {"level 45, r 4", 45, false, 4, 19},
      {"level 28", 28, false, 1, 29},          {"level 28, r 4", 28, false, 4, 29},
      {"level 29 wraps", 29, false, 3, 4},     {"level 30 wraps", 30, false, 4, 5},
      {"repeat after 5, r 1", 5, true, 1, 7},  {"repeat after 5, r 4", 5, true, 4, 10},
      {"repeat after 29", 29, true, 2, 3},
  };
  for (const Case& c : cases) {
    const int base = c.repeat ? Draws::BaseLevelFromPreviousTarget(c.baseFrom) : Draws::BaseLevelFromProgression(c.baseFrom);
    EXPECT_EQ(Draws::TargetLevel(base, c.r), c.target) << c.what;
  }
  // The step's range: 1..4 once the tutorial is done, 2..4 before (a draw outside throws).
  Platform::ScriptedRandom random;
  random.Int(1).Int(2);
  EXPECT_EQ(Draws::DrawTargetStep(random, true), 1);
  EXPECT_EQ(Draws::DrawTargetStep(random, false), 2);
  Platform::ScriptedRandom low;
  low.Int(1);
  EXPECT_THROW(Draws::DrawTargetStep(low, false), std::logic_error);
}

TEST(BingoCard, CardCountsLevelsOfThePlayersProgress) {
  RewardScreensRig rig;
  rig.retention().SetCategoryDefaults("animals", rig.lang(), true);
  rig.retention().SetProgressionLevelNum("animals", 45, rig.lang(), true);
  rig.retention().SetCategoryDefaults("sports", rig.lang(), true);
  rig.retention().SetProgressionLevelNum("sports", 28, rig.lang(), true);
  auto random = Steps(2);
  NewCard(rig, random);
  EXPECT_EQ(Cell(rig, 0, 0).progLevelNum, 17);  // 45 is level 15 of the second lap
  EXPECT_EQ(Cell(rig, 3, 0).progLevelNum, 20);  // the second "animals" counts on from 17
  EXPECT_EQ(Cell(rig, 0, 3).progLevelNum, 29);
  EXPECT_EQ(Cell(rig, 0, 1).progLevelNum, 3);   // never opened
}

TEST(BingoCard, CategoryCountsMustBeThreeWholeNumbersMakingTwentyFour) {
  struct Case {
    const char* value;
    bool ok;
  };
  for (const Case& c : {Case{"20,4,0", true}, Case{"12, 10, 2", true}, Case{"20,4,1", false}, Case{"20,four,0", false},
                        Case{"28,-4,0", false}, Case{"20,4", false}, Case{"", false}, Case{"20.5,3.5,0", false}})
    EXPECT_EQ(Draws::ParseBoardCategoriesCount(c.value).has_value(), c.ok) << c.value;
  EXPECT_EQ(*Draws::ParseBoardCategoriesCount("12, 10, 2"), (std::array<int, 3>{12, 10, 2}));
}

TEST(BingoCard, AfterTheFirstLetterCardsAreRandomAndBadCountsFallBack) {
  RewardScreensRigOptions o;
  o.remoteValues = {{"bingo_board_categories_count", "30,4,0"}};
  RewardScreensRig rig(o);
  rig.retention().SetIsFirstBingoLetterFound();
  rig.retention().SetBingoResetTime(rig.lang(), true);
  rig.bingo().SetBoard();
  const auto reports = rig.CrashReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("bingo_board_categories_count does not equal to 24"), std::string::npos);
  std::vector<std::string> keys;
  for (const auto& row : rig.bingo().tileMap)
    for (const BoardTile* cell : row)
      if (!cell->isFree) {
        ASSERT_NE(cell->categoryDef, nullptr);
        EXPECT_EQ(cell->categoryDef->itemType, Core::Constants::CategoryItemType::WORDS) << cell->categoryDef->key;
        keys.push_back(cell->categoryDef->key);
      }
  EXPECT_EQ(keys.size(), 24u);
  EXPECT_NE(keys, BingoScreenManager::FirstCardCategoryKeys());
}

TEST(BingoCard, StoredFormIsRewrittenFromTheCells) {
  RewardScreensRig rig;
  auto random = Steps(1);
  NewCard(rig, random);
  Earn(rig, 0, 0);
  rig.retention().SetIsBingo(rig.lang(), true);
  Cell(rig, 2, 2).OpenChest();
  const std::string cells = rig.StoredCells();
  EXPECT_EQ(cells.rfind(R"([{"ck":"animals","e":1,"pl":2},{"ck":"countries","pl":2},)", 0), 0u) << cells;
  EXPECT_NE(cells.find(R"({"ck":"*free*","e":1,"o":1})"), std::string::npos);
  EXPECT_TRUE(rig.retention().GetIsFirstBingoLetterFound());
}

// Restores a stored card of the en language written by hand, on a new start.
struct Restored {
  explicit Restored(const Json& cells, int64_t resetIn = 3600) {
    RewardScreensRigOptions o;
    o.savedState["bingoData"] = {{"en", {{"rt", 1767225600 + resetIn}, {"td", cells}, {"ib", false}}}};
    rig = std::make_unique<RewardScreensRig>(o);
  }
  std::unique_ptr<RewardScreensRig> rig;
};

Json FirstCardCells() {
  Json cells = Json::parse(kNewFirstCard);
  return cells;
}

TEST(BingoCard, RestoringReadsEarnedOpenedAndTargets) {
  Json cells = FirstCardCells();
  cells[1] = {{"ck", "countries"}, {"e", 1}, {"o", 1}, {"pl", 3}};
  cells[2] = {{"ck", "characters"}, {"o", 1}, {"pl", 2}};  // opened without earned: closed
  cells[3] = {{"ck", "sports"}};                            // no target: any level
  Restored r(cells);
  auto& rig = *r.rig;
  EXPECT_TRUE(Cell(rig, 0, 1).isEarned && Cell(rig, 0, 1).isChestOpened);
  EXPECT_EQ(Cell(rig, 0, 1).progLevelNum, 3);
  auto* graphic = Cell(rig, 0, 1).chestCategory->GetComponent<Platform::SkeletonGraphic>();
  EXPECT_TRUE(graphic->IsComplete());
  EXPECT_TRUE(Cell(rig, 0, 1).particles->activeSelf());
  EXPECT_FALSE(Cell(rig, 0, 1).reward->activeSelf());  // a reward is not stored
  EXPECT_FALSE(Cell(rig, 0, 2).isEarned || Cell(rig, 0, 2).isChestOpened);
  EXPECT_EQ(Cell(rig, 0, 3).progLevelNum, 0);
  EXPECT_TRUE(rig.CrashReports().empty());
}

TEST(BingoCard, MismatchedRecordIsReportedAndTheCellsWriteTheCardBack) {
  Json cells = FirstCardCells();
  std::swap(cells[11], cells[12]);  // the free centre one place early
  Restored r(cells);
  auto& rig = *r.rig;
  const auto reports = rig.CrashReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0], "bingo screen: could not find corresponding tileData for boardTile [*free*]");
  EXPECT_EQ(rig.StoredCells(), "null");
  // The unconsumed record is compared again, so every later cell is fresh; they still work.
  EXPECT_EQ(Cell(rig, 4, 4).categoryDef->key, "underwater");
  EXPECT_FALSE(Cell(rig, 4, 4).isEarned);
  EXPECT_TRUE(rig.bingo().CheckIfUnopenedChest());  // answered by the cells in memory
  Earn(rig, 0, 0);
  EXPECT_EQ(rig.StoredCells().substr(0, 33), R"([{"ck":"animals","e":1,"pl":2},{")");
}

TEST(BingoCard, StoredKeyUnknownToTheContentGivesANewCard) {
  Json cells = FirstCardCells();
  cells[0]["ck"] = "no-such-category";
  Restored r(cells);
  auto& rig = *r.rig;
  ASSERT_EQ(rig.CrashReports().size(), 1u);
  EXPECT_NE(rig.CrashReports()[0].find("no-such-category"), std::string::npos);
  EXPECT_EQ(Cell(rig, 0, 0).categoryDef->key, "animals");
  EXPECT_EQ(rig.retention().GetBingoTileDataArray(rig.lang()).size(), 25u);
}

TEST(BingoCard, ACellOfAnotherTypeIsAStaleCardNeverAnAlert) {
  // {"ck": 5} once threw at every start: an "Error" alert, and the BINGO button opened nothing.
  struct Case {
    const char* name;
    Json cell;
  };
  const Case cases[] = {
      {"a number as the key", Json::parse(R"({"ck":5})")},
      {"a key of null", Json::parse(R"({"ck":null})")},
      {"a cell that is no object", Json(7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json cells = FirstCardCells();
    cells[0] = c.cell;
    Restored r(cells);
    auto& rig = *r.rig;
    EXPECT_FALSE(rig.harness().alerts().isShowing());
    EXPECT_EQ(Cell(rig, 0, 0).categoryDef->key, "animals");
    EXPECT_EQ(rig.retention().GetBingoTileDataArray(rig.lang()).size(), 25u);
  }
  // Flags and targets of another type read as absent: a closed cell that takes any level.
  Json cells = FirstCardCells();
  cells[1] = Json::parse(R"({"ck":"countries","e":"1","o":true,"pl":"3"})");
  Restored r(cells);
  auto& rig = *r.rig;
  EXPECT_FALSE(rig.harness().alerts().isShowing());
  EXPECT_FALSE(Cell(rig, 0, 1).isEarned || Cell(rig, 0, 1).isChestOpened);
  EXPECT_EQ(Cell(rig, 0, 1).progLevelNum, 0);
  EXPECT_TRUE(rig.CrashReports().empty());
}

TEST(BingoCard, ResetTimeZeroDiscardsTheCardAtTheNextShowing) {
  Json cells = FirstCardCells();
  cells[0]["e"] = 1;
  Restored r(cells, 0);
  auto& rig = *r.rig;
  EXPECT_FALSE(Cell(rig, 0, 0).isEarned);  // discarded at start-up
  EXPECT_GT(rig.retention().GetBingoResetRemainingSeconds(rig.lang()), 0);
}

TEST(BingoCard, LineThroughEveryPathIsABingoAndFourAreNot) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;  // the free centre counts by itself
    bool bingo;
  };
  const Case cases[] = {
      {"row 2", {{2, 0}, {2, 1}, {2, 3}, {2, 4}}, true},
      {"column 2", {{0, 2}, {1, 2}, {3, 2}, {4, 2}}, true},
      {"diagonal down", {{0, 0}, {1, 1}, {3, 3}, {4, 4}}, true},
      {"diagonal up", {{0, 4}, {1, 3}, {3, 1}, {4, 0}}, true},
      {"row 0 short of one", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, false},
      {"row 0", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, true},
  };
  RewardScreensRig rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCard(rig);
    for (const auto& [row, col] : c.cells) Earn(rig, row, col);
    EXPECT_EQ(rig.retention().GetIsBingo(rig.lang()), c.bingo);
    EXPECT_EQ(rig.bingo().GetIsChestReadyToOpen(), c.bingo);
    if (c.bingo) {
      // From now on the card hands out nothing.
      EXPECT_FALSE(rig.bingo().GetLetter("sports", 0));
      EXPECT_TRUE(rig.bingo().GetCategoryLetterCountObj().empty());
      EXPECT_TRUE(rig.bingo().GetCategoryProgLevelLettersDict("animals").empty());
    }
  }
}

TEST(BingoCard, LettersByLevelAndSelection) {
  RewardScreensRig rig;
  auto random = Steps(1);
  NewCard(rig, random);  // countries: I at target 2, O at target 4
  auto& bingo = rig.bingo();
  EXPECT_EQ(bingo.GetLetter("countries", 4), "O");
  EXPECT_EQ(bingo.GetLetter("countries", 34), "O");  // 34 reads as level 4
  EXPECT_EQ(bingo.GetLetter("countries", 2), "I");
  EXPECT_FALSE(bingo.GetLetter("countries", 3));
  EXPECT_EQ(bingo.GetLetter("countries", 0), "I");  // any level: the first open cell
  // A tapped cell wins a level-0 ask of its own category; another category clears it.
  bingo.selectedTile = &Cell(rig, 1, 4);
  EXPECT_EQ(bingo.GetLetter("countries", 0), "O");
  EXPECT_EQ(bingo.GetLetter("sports", 0), "G");
  EXPECT_EQ(bingo.selectedTile, &Cell(rig, 0, 3));
  Cell(rig, 0, 3).SetProgLevelNum(0);  // no target: any level
  EXPECT_EQ(bingo.GetLetter("sports", 17), "G");
  // Badges and map letters of the open cells.
  const Json badges = bingo.GetCategoryLetterCountObj();
  EXPECT_EQ(badges["countries"], (Json{{"letter", "I"}, {"count", 1}}));  // the O cell is not counted
  EXPECT_EQ(badges["animals"], (Json{{"letter", "B"}, {"count", 2}}));
  EXPECT_EQ(bingo.GetCategoryProgLevelLettersDict("countries"), (std::map<int, std::string>{{2, "I"}, {4, "O"}}));
  // Not before the tutorial is done.
  rig.retention().localData->isTutorialDone = false;
  EXPECT_FALSE(bingo.GetLetter("countries", 0));
  EXPECT_TRUE(bingo.GetCategoryLetterCountObj().empty());
}

TEST(BingoCard, ExpiresAtTheNextLocalMidnight) {
  struct Case {
    const char* what;
    int64_t offset;
    double localTime;  // seconds after local midnight when the card is made
    int64_t expected;
  };
  for (const Case& c : {Case{"UTC at noon", 0, 12 * 3600, 12 * 3600}, Case{"UTC+9 at 23:59", 9 * 3600, 86340, 60},
                        Case{"UTC-5 at 01:00", -5 * 3600, 3600, 23 * 3600}}) {
    SCOPED_TRACE(c.what);
    RewardScreensRig rig;
    rig.harness().clock().SetLocalUtcOffset(c.offset);
    rig.harness().clock().SetUnixTime(1767225600.0 + 86400 * 3 - c.offset + c.localTime);
    auto random = Steps(1);
    NewCard(rig, random);
    EXPECT_EQ(rig.retention().GetBingoResetRemainingSeconds(rig.lang()), c.expected);
    rig.harness().clock().SetUnixTime(rig.harness().clock().UnixTime() + c.expected);
    rig.bingo().SetBoard();
    EXPECT_GT(rig.retention().GetBingoResetRemainingSeconds(rig.lang()), c.expected > 3600 ? 0 : 3600) << "a new card";
  }
}

TEST(BingoCard, DaylightSavingNightLastsItsRealLength) {
  const char* before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  setenv("TZ", "Europe/Paris", 1);
  tzset();
  {
    RewardScreensRig rig;
    rig.harness().clock().UseProcessTimeZone();
    // 2026-03-29 00:30 in Paris (UTC+1); that night the clocks go forward, so 23 hours are left.
    rig.harness().clock().SetUnixTime(1774740600.0);
    auto random = Steps(1);
    NewCard(rig, random);
    EXPECT_EQ(rig.retention().GetBingoResetRemainingSeconds(rig.lang()), 22 * 3600 + 1800);
  }
  if (before) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(BingoCard, CountdownShowsTotalHours) {
  EXPECT_EQ(BingoScreenManager::FormatResetTime(25 * 3600 - 1), "24:59:59");
  EXPECT_EQ(BingoScreenManager::FormatResetTime(3661), "01:01:01");
  EXPECT_EQ(BingoScreenManager::FormatResetTime(0), "00:00:00");
}

// ---- Chests

TEST(BingoChests, ScriptedTableThenRemoteShares) {
  struct Opening {
    CurrencyType type;
    int count;
  };
  const std::vector<Opening> free = {{CurrencyType::PRESENT, 10}, {CurrencyType::HIGHLIGHTER, 10}, {CurrencyType::KEY, 1},
                                     {CurrencyType::HIGHLIGHTER, 3}};
  const std::vector<Opening> category = {{CurrencyType::HIGHLIGHTER, 3}, {CurrencyType::PRESENT, 3}, {CurrencyType::KEY, 1},
                                         {CurrencyType::HIGHLIGHTER, 3}};
  for (int counter = 4; counter >= 1; --counter) {
    const auto f = Draws::ScriptedChestReward(counter, true);
    const auto c = Draws::ScriptedChestReward(counter, false);
    EXPECT_EQ(f.type, free[4 - counter].type) << counter;
    EXPECT_EQ(f.count, free[4 - counter].count) << counter;
    EXPECT_EQ(c.type, category[4 - counter].type) << counter;
    EXPECT_EQ(c.count, category[4 - counter].count) << counter;
  }
}

TEST(BingoChests, RollsAgainstRunningSums) {
  const auto shares = Draws::DefaultChestShares(false);  // 0.58, 0.38, 0.001, 0.039
  struct Case {
    const char* what;
    float r;
    int pick;  // the background's pick, or 0 when none is drawn
    int amount;
    CurrencyType type;
  };
  const float p0 = shares[0], p01 = shares[0] + shares[1], p012 = p01 + shares[2];
  const Case cases[] = {
      {"at p0", p0, 0, 2, CurrencyType::PRESENT},
      {"just above p0", std::nextafter(p0, 1.0f), 0, 3, CurrencyType::HIGHLIGHTER},
      {"at p0+p1", p01, 0, 1, CurrencyType::HIGHLIGHTER},
      {"at p0+p1+p2", p012, 0, 0, CurrencyType::KEY},
      {"1.0, past every share", 1.0f, 3, 0, CurrencyType::KEY},
      {"background picks presents", 0.99f, 1, 2, CurrencyType::PRESENT},
  };
  for (const Case& c : cases) {
    Platform::ScriptedRandom random;
    random.Float(c.r);
    if (c.pick) random.Int(c.pick);
    if (c.type != CurrencyType::KEY) random.Int(c.amount);
    const auto reward = Draws::DrawChestReward(random, shares, false);
    EXPECT_EQ(reward.type, c.type) << c.what;
    EXPECT_EQ(reward.count, c.type == CurrencyType::KEY ? 1 : c.amount) << c.what;
    EXPECT_EQ(random.Remaining(), 0u) << c.what;
  }
  // A free chest's presents and highlighters are always 10.
  Platform::ScriptedRandom random;
  random.Float(0.1f);
  EXPECT_EQ(Draws::DrawChestReward(random, Draws::DefaultChestShares(true), true).count, 10);
}

TEST(BingoChests, MalformedSharesUseTheDefault) {
  for (const char* value : {"25,25,25", "25,x,25,25", "25,-25,25,25", "", "25;25;25;25"})
    EXPECT_FALSE(Draws::ParseChestShares(value)) << value;
  EXPECT_EQ(*Draws::ParseChestShares("58,38,0.1,3.9"), Draws::DefaultChestShares(false));
}

TEST(BingoChests, OpeningGrantsAndSavesBeforeTheAnimationAndSurvivesARestart) {
  RewardScreensRigOptions o;
  o.remoteValues = {{"bingo_chest_free_rewards", "oops"}};
  o.savedState = {{"bingoChestFreeDefaultRewardCount", 0}, {"bingoChestCategoryDefaultRewardCount", 4}};
  RewardScreensRig rig(o);
  auto random = Steps(1);
  NewCard(rig, random);
  for (int col = 0; col < 5; ++col)
    if (col != 2) Earn(rig, 2, col);
  ASSERT_TRUE(rig.retention().GetIsBingo(rig.lang()));
  const int highlighters = rig.retention().GetHighlighterCount();
  const int presents = rig.retention().GetPresentCount();

  Cell(rig, 2, 0).OpenChest();  // the category script's first: 3 highlighters
  EXPECT_EQ(rig.retention().GetHighlighterCount(), highlighters + 3);
  EXPECT_EQ(rig.retention().GetBingoChestCategoryDefaultRewardCount(), 3);
  Platform::ScriptedRandom draws;
  draws.Float(0.1f);  // the free chest draws from the default shares: presents
  Platform::Random* own = rig.harness().scene().Service<Platform::Random>();
  rig.harness().scene().Provide<Platform::Random>(&draws);
  Cell(rig, 2, 2).OpenChest();
  rig.harness().scene().Provide<Platform::Random>(own);
  EXPECT_EQ(rig.retention().GetPresentCount(), presents + 10);
  EXPECT_EQ(rig.CrashReports().size(), 1u);  // the malformed shares, once
  EXPECT_TRUE(rig.bingo().CheckIfBusy());
  Cell(rig, 2, 2).OpenChest();  // again: nothing
  EXPECT_EQ(rig.retention().GetPresentCount(), presents + 10);

  // A second run on the same data folder reads the chests, balances and counters back.
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  EXPECT_TRUE(Cell(rig, 2, 0).isChestOpened && Cell(rig, 2, 2).isChestOpened);
  EXPECT_FALSE(Cell(rig, 2, 1).isChestOpened);
  EXPECT_EQ(rig.retention().GetHighlighterCount(), highlighters + 3);
  EXPECT_EQ(rig.retention().GetPresentCount(), presents + 10);
  EXPECT_EQ(rig.retention().GetBingoChestCategoryDefaultRewardCount(), 3);
}

// ---- The screen, by touches

TEST(BingoScreen, CellTapOpensTheCategoryAndOffersItsModesWithTheLetter) {
  RewardScreensRig rig;
  rig.main().ShowBingoScreen(false, false);
  rig.StepSeconds(0.2);
  ASSERT_EQ(rig.main().navScreenManager->screenState, ScreenState::BINGO);
  EXPECT_EQ(rig.retention().GetProgressionLevelNum("countries", rig.lang()), 0);
  rig.Picture("bingo-first-card-en");
  ASSERT_TRUE(rig.TapObject(*Cell(rig, 0, 1).play));
  EXPECT_EQ(rig.retention().GetProgressionLevelNum("countries", rig.lang()), 1);
  auto* dialog = rig.main().dialogsScreenManager->pickGameModeDialog;
  ASSERT_TRUE(rig.harness().StepUntil([&] { return dialog->isShowing; }, 120));
  EXPECT_EQ(dialog->categoryDef->key, "countries");
  EXPECT_EQ(dialog->bingoNoteLetterText->text, "I");
  EXPECT_EQ(rig.bingo().selectedTile, &Cell(rig, 0, 1));
}

TEST(BingoScreen, TitlesFitTheirCellsInEveryLanguage) {
  RewardScreensRig rig;
  for (const char* lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    rig.retention().SetLangCode(lang);
    rig.bingo().OnUpdateLanguage();
    rig.main().ShowBingoScreen(false, false);
    rig.StepSeconds(0.2);
    for (const auto& row : rig.bingo().tileMap)
      for (BoardTile* cell : row) {
        if (cell->isFree) continue;
        EXPECT_EQ(cell->title->text, Platform::Utf8::ToUpperInvariant(cell->categoryDef->title));
        auto* rt = cell->title->gameObject().GetComponent<Platform::RectTransform>();
        EXPECT_LE(cell->title->PreferredHeight(), rt->rect().height) << cell->title->text;
      }
    if (std::string(lang) == "fr") rig.Picture("bingo-first-card-fr");
    rig.main().HideBingoScreen();
  }
}

TEST(BingoScreen, CollectViewClosesByItselfAfterFiveSeconds) {
  RewardScreensRig rig;
  rig.main().ToLobbyScreen();
  rig.StepSeconds(0.5);
  rig.retention().SetIsBingo(rig.lang(), true);
  rig.main().ShowBingoScreen(true, true);
  EXPECT_TRUE(rig.bingo().CheckIfBusy());
  rig.StepSeconds(0.9);
  EXPECT_FALSE(rig.bingo().CheckIfBusy());
  EXPECT_EQ(rig.TextAt("BingoScreen", "SafeArea/CompleteElements/CollectButton/LabelText"), "Claim");
  rig.Picture("bingo-collect");
  rig.StepSeconds(4.8);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::BINGO);
  rig.StepSeconds(0.4);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
  EXPECT_EQ(rig.game().CountEvents("bingo_completed_button_close"), 1);
}

TEST(BingoScreen, CollectThenEveryChestFliesItsRewardToTheHeader) {
  RewardScreensRig rig;
  auto random = Steps(1);
  NewCard(rig, random);
  for (int row = 0; row < 5; ++row)
    if (row != 2) Earn(rig, row, 2);
  rig.main().ShowBingoScreen(false, true);
  rig.StepSeconds(1);
  ASSERT_TRUE(rig.Tap("BingoScreen", "SafeArea/CompleteElements/CollectButton"));
  EXPECT_EQ(rig.game().CountEvents("bingo_completed_button_collect"), 1);
  const std::string presentsBefore = rig.HeaderCount("Present");
  ASSERT_TRUE(rig.TapObject(*Cell(rig, 2, 2).chestFree));  // the free script's first: 10 presents
  EXPECT_EQ(rig.retention().GetPresentCount(), std::stoi(presentsBefore) + 10);
  rig.StepSeconds(2.3);
  rig.Picture("bingo-chest-flying");
  EXPECT_EQ(rig.HeaderCount("Present"), presentsBefore) << "changes only at landing";
  rig.StepSeconds(1.1);
  EXPECT_EQ(rig.HeaderCount("Present"), std::to_string(std::stoi(presentsBefore) + 10));
  rig.main().navScreenManager->OnExitButtonClicked();  // the chest is done: the card may close
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
}

TEST(BingoScreen, FinishedCardShowsTheCountdown) {
  RewardScreensRig rig;
  auto random = Steps(1);
  NewCard(rig, random);
  for (int col = 0; col < 5; ++col)
    if (col != 2) Earn(rig, 2, col);
  rig.main().ShowBingoScreen(false, false);
  for (int col = 0; col < 5; ++col) Cell(rig, 2, col).OpenChest();
  EXPECT_FALSE(rig.bingo().reset->activeSelf());
  rig.StepSeconds(3);
  ASSERT_TRUE(rig.bingo().reset->activeSelf());
  rig.StepSeconds(1.1);
  EXPECT_EQ(rig.TextAt("BingoScreen", "SafeArea/BoardElements/Board/Reset/TimeText"),
            BingoScreenManager::FormatResetTime(rig.retention().GetBingoResetRemainingSeconds(rig.lang())));
  rig.Picture("bingo-finished-countdown");
}

TEST(BingoScreen, PartEarnedCardOverAScreenHasItsExitButton) {
  RewardScreensRig rig;
  Earn(rig, 0, 0);
  Earn(rig, 1, 1);
  Earn(rig, 3, 4);
  rig.main().ToLobbyScreen();
  rig.StepSeconds(0.5);
  rig.main().ShowBingoScreen(true, false);
  rig.StepSeconds(0.2);
  auto* bg = rig.bingo().background->GetComponent<Platform::Image>();
  EXPECT_FLOAT_EQ(bg->color.a, 0.45f);
  ASSERT_TRUE(rig.bingo().exitBoardButton->activeInHierarchy());
  rig.Picture("bingo-part-earned");
  ASSERT_TRUE(rig.Tap("BingoScreen", "SafeArea/BoardElements/ExitBoardButton"));
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
}

}  // namespace
}  // namespace Tessarine::Tests
