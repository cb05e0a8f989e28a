// Starting a puzzle in the real game: the level the tables are read at, the start event and
// the report of a stored level the tables do not cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LivePuzzle.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Tests {
namespace {

using Platform::AnalyticsParameter;
using Platform::AnalyticsValue;

// Starts puzzles through the game screen's own calls on a LivePuzzle and compares the result with
// the recorded analytics, the crash reports and the screen's public fields. One puzzle object
// serves several starts, so each start follows a Clear and one harness step. The recorders keep
// what earlier steps logged, which is why they are emptied just before the start under test. The
// expected events list their parameters in full and in order.
TEST(PuzzleStart, ProgressionStartLogsTheLapLevelAndReportsLevelsOutsideTheTables) {
  struct Case {
    int storedLevel;
    int64_t puzzleNumber;
    const char* difficulty;
    size_t crashReports;
  };
  // The number logged is not the stored level. 45 is logged as 15, which is 45 - 30, while 61 is
  // logged as 30 and not as 1, so a plain wrap at 30 does not explain the last row. 0 is logged as
  // 1, and like 61 it costs one crash report.
  const Case cases[] = {{12, 12, "NORMAL", 0}, {45, 15, "HARD", 0}, {0, 1, "NORMAL", 1}, {61, 30, "HARD", 1}};
  LivePuzzle puzzle;
  auto& services = puzzle.game.services();
  const auto* category = puzzle.main->assetsManager->GetCategoryDef("government", "en", true);
  ASSERT_NE(category, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE("stored level " + std::to_string(c.storedLevel));
    puzzle.screen->Clear();
    puzzle.harness().Step();
    puzzle.main->retentionManager->SetProgressionLevelNum("government", c.storedLevel, "en", true);
    // Emptied after the level is stored, so that whatever the setup logs is not counted as part of
    // the start.
    services.analytics.recorded.clear();
    services.crashReports.recorded.clear();
    EXPECT_TRUE(puzzle.screen->SetProgressionGame(*category, 0, false, false, false));
    std::vector<AnalyticsParameter> started;
    // Counted apart from the parameters: the loop keeps the last match, so a second event would
    // otherwise go unnoticed.
    int startedCount = 0;
    for (const auto& e : services.analytics.recorded) {
      if (e.name != "puzzle_started") continue;
      ++startedCount;
      started = e.parameters;
    }
    EXPECT_EQ(startedCount, 1);
    EXPECT_EQ(started, (std::vector<AnalyticsParameter>{{"puzzle_type", AnalyticsValue("PROGRESSION")},
                                                        {"puzzle_number", AnalyticsValue(c.puzzleNumber)},
                                                        {"puzzle_category", AnalyticsValue("government")},
                                                        {"puzzle_difficulty", AnalyticsValue(c.difficulty)}}));
    // An assertion and not an expectation, because front() below needs an entry in the list.
    ASSERT_EQ(services.crashReports.recorded.size(), c.crashReports);
    if (c.crashReports) {
      const auto& message = services.crashReports.recorded.front().message;
      EXPECT_NE(message.find("government"), std::string::npos) << message;
      // The report has to name the level as stored, 61, and not the 30 that was logged.
      EXPECT_NE(message.find(std::to_string(c.storedLevel)), std::string::npos) << message;
    }
  }
}

// An infinite start logs no puzzle number and puts its difficulty under a key of its own.
TEST(PuzzleStart, InfiniteStartNamesItsDifficultyAndUntimedModesTakeARandomCategory) {
  LivePuzzle puzzle;
  auto& services = puzzle.game.services();
  const auto* category = puzzle.main->assetsManager->GetCategoryDef("government", "en", true);
  ASSERT_NE(category, nullptr);
  puzzle.screen->Clear();
  puzzle.harness().Step();
  services.analytics.recorded.clear();
  EXPECT_TRUE(puzzle.screen->SetInfiniteGame(Core::Constants::GameDifficulty::MEDIUM, *category, false));
  ASSERT_FALSE(services.analytics.recorded.empty());
  // The start event has to be the last one recorded; anything logged after it by the same call
  // fails here.
  const auto& last = services.analytics.recorded.back();
  EXPECT_EQ(last.name, "puzzle_started");
  EXPECT_EQ(last.parameters, (std::vector<AnalyticsParameter>{{"puzzle_type", AnalyticsValue("INFINITE")},
                                                             {"puzzle_category", AnalyticsValue("government")},
                                                             {"puzzle_infinity_difficulty", AnalyticsValue("MEDIUM")}}));
  EXPECT_EQ(puzzle.screen->bank->itemList.size(), 14u);

  puzzle.screen->Clear();
  puzzle.harness().Step();
  EXPECT_TRUE(puzzle.screen->SetDailyPuzzleGame());
  EXPECT_EQ(puzzle.screen->mode, Core::Constants::GameMode::DAILY_PUZZLE);
  // The daily start is given no category, so the test checks only that one was set and that it
  // holds words.
  ASSERT_NE(puzzle.screen->categoryDef, nullptr);
  EXPECT_EQ(puzzle.screen->categoryDef->itemType, Core::Constants::CategoryItemType::WORDS);
  EXPECT_EQ(puzzle.screen->bank->itemList.size(), 9u);
  EXPECT_EQ(puzzle.screen->clockSeconds, 0);
}

TEST(PuzzleStart, TrialFirstLevelStartsItsCountsAfresh) {
  LivePuzzle puzzle;
  const auto* category = puzzle.main->assetsManager->GetCategoryDef("government", "en", true);
  ASSERT_NE(category, nullptr);
  auto& screen = *puzzle.screen;
  screen.Clear();
  puzzle.harness().Step();
  // Values other than zero, so that a reset can be told from fields nobody touched.
  screen.lockedTimeSpent = 40;
  screen.lockedPuzzlesFailed = 2;
  screen.lockedExtendTimeCount = 1;
  EXPECT_TRUE(screen.SetTempProgressionUnlockGame(*category, 4, false, false));
  EXPECT_EQ(screen.lockedLevelNum, 4);
  // A start at level 4 keeps the failures counted so far; only the start with 0 below, which
  // becomes level 1, clears them.
  EXPECT_EQ(screen.lockedPuzzlesFailed, 2);
  screen.Clear();
  puzzle.harness().Step();
  EXPECT_TRUE(screen.SetTempProgressionUnlockGame(*category, 0, false, false));
  EXPECT_EQ(screen.lockedLevelNum, 1);
  EXPECT_EQ(screen.lockedTimeSpent, 0);
  EXPECT_EQ(screen.lockedPuzzlesFailed, 0);
  EXPECT_EQ(screen.lockedExtendTimeCount, 0);
  // Only the total of 320 seconds is checked, not how it is split between the two fields.
  EXPECT_EQ(screen.clockSeconds + screen.clockExtraSeconds, 230 + 90);
}

}  // namespace
}  // namespace Tessarine::Tests
