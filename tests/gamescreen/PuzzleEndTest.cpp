// The ends of a puzzle in the booted game: a puzzle ends once, the solved-puzzle milestones,
// the progression win's dialog for each reward and stored state, the tutorial's hand-off, the
// highlighter toast's two windows, and the counters a win saves at once.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "core/GameHarness.h"
#include "core/Helper.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/InfinitePuzzleWinDialog.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/services/LocalServices.h"
#include "platform/system/Log.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/ToastsScreenManager.h"
#include "services/AdjustManager.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameMode;
using Core::Constants::ProgLevelRewardType;
using Core::Constants::ScreenState;
using Platform::Json;

// A level reward list of 30 entries, NONE but where given.
std::string RewardList(const std::map<int, ProgLevelRewardType>& byLevel) {
  // The position in the list is the level: with only level 7 given, the string is six zeros, the
  // number of that reward, then 23 zeros.
  std::string list;
  for (int level = 1; level <= 30; ++level) {
    // The separator goes before each entry but the first, so 30 entries carry 29 commas and no
    // empty entry at either end.
    if (level > 1) list += ",";
    auto it = byLevel.find(level);
    list += std::to_string(it == byLevel.end() ? 0 : Core::Constants::ToInt(it->second));
  }
  return list;
}

// The same list for each of the five reward maps a category may draw, first lap and replay.
Json RewardLists(const std::string& firstLap, const std::string& replay) {
  Json values = Json::object();
  // The first map's keys have no suffix. As the five maps hold the same list, a test's result does
  // not hang on which of them a category draws.
  for (const std::string suffix : {"", "_2", "_3", "_4", "_5"}) {
    values["prog_level_rewards" + suffix] = firstLap;
    values["prog_reset_level_rewards" + suffix] = replay;
  }
  return values;
}

// Boots a whole game on prepared files and lets a test put a puzzle at its end without playing it.
// The manager pointers are borrowed from the running game. After game.Stop() they are stale until
// Boot() has set them again.
class EndRig {
 public:
  // The saved state and the remote values are on disk before Boot(), so the first start already
  // reads them. With isTutorialDone false no state is written, and the game starts as for a new
  // player.
  explicit EndRig(const Json& remoteValues = Json::object(), bool isTutorialDone = true) {
    Platform::Log::SetQuiet(true);
    if (isTutorialDone) game.WriteSavedState({{"isTutorialDone", true}});
    WriteFile(game.harness().dataDir() / "remote-config-values.json", remoteValues.dump());
    Boot();
  }
  // Also called after game.Stop() to read back what was saved. Each start has its own managers, so
  // whatever a test set on the screen, such as categoryDef or mode, has to be set again.
  void Boot() {
    main = &game.Start();
    EXPECT_TRUE(game.StepUntilLobby());
    screen = main->gameScreenManager;
    retention = main->retentionManager;
    dialogs = main->dialogsScreenManager;
  }

  // Stores a level for the category and returns its definition. The defaults go in before the
  // level, so the level asked for is the last value written. A later call with another level
  // replaces it, though a win has raised it meanwhile.
  const Content::CategoryDef& Category(int storedLevel, const std::string& key = "animals") {
    const std::string lang = retention->GetLangCode();
    const auto* def = main->assetsManager->GetCategoryDef(key, lang, true);
    EXPECT_NE(def, nullptr);
    retention->SetCategoryDefaults(key, lang, true);
    retention->SetProgressionLevelNum(key, storedLevel, lang, true);
    return *def;
  }
  // The game screen in place of the lobby, live, as the navigation leaves it.
  void MakeLive() {
    main->nuLobbyScreenManager->SetVisible(false);
    screen->SetVisible(true);
    main->navScreenManager->SetScreenState(ScreenState::GAME);
    // Comes last, when the lobby is hidden and the navigation already reports GAME.
    screen->SetGameAsActive();
  }
  void StartProgression(const Content::CategoryDef& def) {
    // A failed ASSERT leaves this helper only, not the calling test: the failure is reported,
    // MakeLive() is skipped and the test goes on to its next line.
    ASSERT_TRUE(screen->SetProgressionGame(def, 0, false, false, false));
    MakeLive();
  }
  // Every word found: what opens once the board is calm.
  std::string WinAndResult() {
    // Calls the screen's own end handler instead of dragging words. The result opens after a wait,
    // so two seconds of game time pass before it is read.
    screen->OnAllItemsFound();
    game.StepSeconds(2);
    return Result();
  }
  // A name instead of a null, so that a failed comparison prints what was open, and "no dialog"
  // can be expected like any other result.
  std::string Result() const {
    if (dialogs->currentDialog) return dialogs->currentDialog->descriptor().className;
    return "nothing";
  }
  std::vector<std::string> AttributionTokens() {
    std::vector<std::string> tokens;
    for (const auto& e : game.services().attribution.events) tokens.push_back(e.token);
    return tokens;
  }
  // Asks the game's own manager for the token, so the tests name events and need no token written
  // out.
  std::string Token(const std::string& eventName) { return main->adjustManager->EventToken(eventName); }

  GameHarness game;
  Core::MainManager* main = nullptr;
  GameScreen::GameScreenManager* screen = nullptr;
  Retention::RetentionManager* retention = nullptr;
  DialogsScreen::DialogsScreenManager* dialogs = nullptr;
};

TEST(PuzzleEnd, StartsAreCountedInTheRunAndInTheSave) {
  EndRig rig;
  // Takes names with "puzzlestart" anywhere in them and names that begin with "puzzle_started_";
  // rfind with position 0 can match at the start only. The recorded order is kept, so the
  // comparison below checks the order too.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : rig.game.services().analytics.recorded)
      if (e.name.find("puzzlestart") != std::string::npos || e.name.rfind("puzzle_started_", 0) == 0) out.push_back(e.name);
    return out;
  };
  // Five starts in a row with no puzzle finished between them: the start is what counts, not the
  // end.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(rig.screen->SetDailyPuzzleGame());
  // The third start of the very first session, then the fifth start ever.
  EXPECT_EQ(names(), (std::vector<std::string>{"first_session_puzzlestart_3", "session_puzzlestart_3", "puzzle_started_5"}));
  EXPECT_EQ(rig.screen->startedPuzzlesCount, 5);
  // The counter above belongs to the running screen. Stopping and booting again drops it, so the
  // next check can only be met from the save.
  rig.game.Stop();
  rig.Boot();
  EXPECT_EQ(rig.retention->GetStartedPuzzlesCount(), 5) << "saved at each start";
}

TEST(PuzzleEnd, PuzzleEndsOnceWhateverComesAfterTheLastWord) {
  EndRig rig;
  // No board is built here. The category and the mode are set by hand as the end of an Infinity
  // puzzle needs them.
  rig.screen->categoryDef = rig.main->assetsManager->GetCategoryDef("animals", "en", true);
  rig.screen->mode = GameMode::INFINITE;
  rig.MakeLive();
  rig.screen->OnAllItemsFound();
  // A second win straight after the first must count for nothing: the solved count and both events
  // below stay at one.
  rig.screen->OnAllItemsFound();
  rig.screen->OnTimesUp();  // a time-up during the win's wait
  // Longer than the win's wait, so a second result set off by the later calls would have had time
  // to open as well.
  rig.game.StepSeconds(3);
  EXPECT_EQ(rig.retention->GetSolvedSPPuzzlesCount(), 1);
  // The win's result is on screen, not the time-up's continue dialog.
  ASSERT_NE(rig.dialogs->infinitePuzzleWinDialog, nullptr);
  EXPECT_TRUE(rig.dialogs->infinitePuzzleWinDialog->isShowing);
  EXPECT_EQ(rig.dialogs->currentDialog, rig.dialogs->infinitePuzzleWinDialog);
  EXPECT_EQ(rig.game.CountEvents("infinite_mode_puzzle_completed"), 1);
  EXPECT_EQ(rig.game.CountEvents("puzzle_completed"), 1);
  EXPECT_TRUE(rig.screen->isPuzzleCompleted);
}

TEST(PuzzleEnd, SolvedMilestonesTrackTheirEventAsTheRecordedOneAllows) {
  // One win each: n is the solved count that the win reaches and prev the milestone recorded
  // before it. isTracked tells whether the attribution event goes out, recordedAfter which
  // milestone is recorded then, and isLogged whether the analytics event is logged.
  struct Case {
    int64_t n, prev;
    bool isTracked;
    int64_t recordedAfter;
    bool isLogged;
  };
  // Attribution depends on the recorded milestone, analytics on n alone. The 10th win after a
  // recorded 9 sends the event and records 10; after a recorded 5 it is still logged, but nothing
  // is sent and 5 stays. The milestone needed differs by row: 40 is enough for 250 but not for
  // 100.
  const std::vector<Case> cases = {{9, 0, true, 9, true},       {10, 9, true, 10, true},     {10, 5, false, 5, true},
                                   {11, 10, false, 10, false},  {20, 10, true, 20, true},    {100, 50, true, 100, true},
                                   {100, 40, false, 40, true},  {200, 100, true, 200, true}, {250, 40, true, 250, true},
                                   {300, 250, true, 300, true}, {300, 200, false, 200, true}, {500, 450, true, 500, true}};
  EndRig rig;
  rig.screen->categoryDef = rig.main->assetsManager->GetCategoryDef("animals", "en", true);
  // Mirrors the solved count in the save. It has to rise with each increment and each win, or the
  // rows below would reach another n than they name.
  int64_t solved = 0;
  for (const auto& c : cases) {
    const std::string row = std::to_string(c.n) + " after " + std::to_string(c.prev);
    // The solved count only goes up here, so a row whose n is already reached needs an empty save:
    // after the row {10, 9} the count is 10, and {10, 5} starts afresh. The folder is removed
    // while the game is stopped, and the tutorial flag, lost with it, is written again before the
    // boot.
    if (solved >= c.n) {  // a fresh player for the counts below
      rig.game.Stop();
      std::filesystem::remove_all(rig.game.harness().dataDir() / "sdata");
      rig.game.WriteSavedState({{"isTutorialDone", true}});
      rig.Boot();
      // The restarted game has a new screen, without the category set before the loop.
      rig.screen->categoryDef = rig.main->assetsManager->GetCategoryDef("animals", "en", true);
      solved = 0;
    }
    // Stops one short of n because the win itself adds the last one. For 20 after the 11th, eight
    // increments give 19 and the win makes it 20.
    for (; solved < c.n - 1; ++solved) rig.retention->IncrementSolvedSPPuzzlesCount();
    rig.retention->SetPrevAdjustEventPuzzleCompletedNum(c.prev);
    // Attribution events are emptied before each row and can be counted directly. The analytics
    // record is left alone, so its count before the win is kept and subtracted below.
    rig.game.services().attribution.events.clear();
    const int logged = rig.game.CountEvents("puzzles_completed_" + std::to_string(c.n));
    rig.screen->mode = GameMode::DAILY_PUZZLE;  // no record of its own
    // The win of the row before has ended its puzzle, and an ended puzzle does not end again, so
    // the game is made active by hand.
    rig.screen->isGameActive = true;
    rig.screen->OnAllItemsFound();
    ++solved;
    const auto tokens = rig.AttributionTokens();
    const std::string token = rig.Token("ADJUST_EVENT_" + std::to_string(c.n) + "_PUZZLES_COMPLETED");
    // The left side is true when exactly one event with this token was sent, so a tracked
    // milestone sent twice fails its row too.
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), token) == 1, c.isTracked) << row;
    EXPECT_EQ(rig.retention->GetPrevAdjustEventPuzzleCompletedNum(), c.recordedAfter) << row;
    EXPECT_EQ(rig.game.CountEvents("puzzles_completed_" + std::to_string(c.n)) - logged, c.isLogged ? 1 : 0) << row;
  }
}

TEST(PuzzleEnd, ProgressionWinOpensTheDialogOfItsReward) {
  // The old rewards come from the game's own table, not from the remote values, so the levels to
  // test are looked up in it rather than written down.
  const auto old = Core::Helper::GetOldLevelRewardArray(false, false);
  int oldChestLevel = 0, oldKeyLevel = 0;
  for (int i = 0; i < 30; ++i) {
    const auto type = Core::Helper::GetProgLevelRewardTypeFromNum(old[static_cast<size_t>(i)]);
    // Index i stands for level i + 1, and 0 means "not found yet", so the first match is kept. A
    // chest on level 30 is passed over, to leave the end of the lap out of this row.
    if (!oldChestLevel && type == ProgLevelRewardType::CHEST_NORMAL && i + 1 != 30) oldChestLevel = i + 1;
    if (!oldKeyLevel && type == ProgLevelRewardType::KEY) oldKeyLevel = i + 1;
  }
  // Without both levels the two old rows would store level 0 and test something else, so the test
  // ends here.
  ASSERT_TRUE(oldChestLevel && oldKeyLevel);
  // The key stands both inside the lap, at 7, and at its end, at 30, because the same reward opens
  // a different dialog in each place.
  const std::string lap = RewardList({{7, ProgLevelRewardType::KEY},
                                      {8, ProgLevelRewardType::HIGHLIGHTER},
                                      {9, ProgLevelRewardType::CHEST_NORMAL},
                                      {30, ProgLevelRewardType::KEY}});
  // isOld picks the boot a row belongs to, storedLevel is the level being won and opens is the
  // class name of the dialog expected.
  struct Case {
    bool isOld;
    int storedLevel;
    std::string opens;
  };
  // The rows without a reward come first: the daily reward waits for a fifth solved puzzle.
  const std::vector<Case> cases = {
      {false, 5, "ProgWinExtendTimeDialog"},  // nothing to win: from level 5 the extend-time dialog
      {false, 4, "ProgWinDialog"},
      {false, 60, "ProgCompleteDialog"},      // the replay lap's last level
      {false, 7, "ProgWinRewardDialog"},     // a key before the lap's end
      {false, 30, "ProgWinKeyRewardDialog"}, // the lap's key
      {false, 8, "ProgWinRewardDialog"},
      {false, 9, "ProgWinRewardDialog"},
      {true, oldChestLevel, "ProgWinRewardOldDialog"},
      {true, oldKeyLevel, "ProgWinKeyRewardDialog"},
  };
  // The switch between old and new rewards is given to the game before it boots, so each setting
  // gets its own rig and runs only its own rows.
  for (const bool isOld : {false, true}) {
    // The replay lap has no rewards at all. Stored level 60 is its level 30 (60 - 30), so the
    // dialog there comes from the end of the lap and not from a reward.
    Json remote = RewardLists(lap, RewardList({}));
    remote["enable_new_level_rewards"] = isOld ? "0" : "1";
    EndRig rig(remote);
    for (const auto& c : cases) {
      if (c.isOld != isOld) continue;
      const std::string row = std::to_string(c.storedLevel) + (isOld ? " old" : " new");
      const auto& def = rig.Category(c.storedLevel);
      rig.StartProgression(def);
      EXPECT_EQ(rig.WinAndResult(), c.opens) << row;
      EXPECT_EQ(rig.retention->GetProgressionLevelNum("animals", "en"), c.storedLevel + 1) << row;
      // The dialog is closed by hand: hidden, forgotten and no longer marked as showing. Left in
      // place, it would be read as the result of the next row.
      if (rig.dialogs->currentDialog) {
        rig.dialogs->currentDialog->gameObject().SetActive(false);
        rig.dialogs->currentDialog = nullptr;
        rig.dialogs->isShowing = false;
      }
      rig.screen->Clear();
    }
  }
}

TEST(PuzzleEnd, ReplayLapEndLogsTheCategoryAndNeverStoresBeyondBothLaps) {
  EndRig rig(RewardLists(RewardList({}), RewardList({})));
  // Two laps of 30 levels make 60 the last level that can be played.
  const auto& def = rig.Category(60);
  rig.StartProgression(def);
  EXPECT_EQ(rig.WinAndResult(), "ProgCompleteDialog");
  EXPECT_EQ(rig.game.CountEvents("hard_category_complete"), 1);
  EXPECT_EQ(rig.game.CountEvents("category_completed"), 1);
  // One past the last level marks both laps as done; it is also the highest value stored.
  EXPECT_EQ(rig.retention->GetProgressionLevelNum("animals", "en"), 61);
  const auto tokens = rig.AttributionTokens();
  EXPECT_NE(std::find(tokens.begin(), tokens.end(), rig.Token("ADJUST_EVENT_CATEGORY_COMPLETED")), tokens.end());
}

// Stored levels at the int limits: a win keeps the level within both laps (1 to 61) and the
// Infinity run's within 0 to 31, with no wrapped sum on the way.
TEST(PuzzleEnd, AWinFromAStoredLevelAtTheIntLimitsKeepsTheLevelInRange) {
  EndRig rig(RewardLists(RewardList({}), RewardList({})));
  // INT_MAX reads back as 61, and the win from there leaves 61. Adding one to the raw value would
  // overflow a signed int, which is undefined in C++.
  const auto& top = rig.Category(INT_MAX);
  EXPECT_EQ(rig.retention->GetProgressionLevelNum("animals", "en"), 61);
  rig.StartProgression(top);
  rig.WinAndResult();
  EXPECT_EQ(rig.retention->GetProgressionLevelNum("animals", "en"), 61);
  rig.screen->Clear();
  // The first win's dialog is put away so that the second win, in another category, starts with
  // none open.
  if (rig.dialogs->currentDialog) {
    rig.dialogs->currentDialog->gameObject().SetActive(false);
    rig.dialogs->currentDialog = nullptr;
    rig.dialogs->isShowing = false;
  }
  // The lower end: INT_MIN reads back as 1, the first level, and a win moves on to 2 as usual.
  const auto& bottom = rig.Category(INT_MIN, "countries");
  EXPECT_EQ(rig.retention->GetProgressionLevelNum("countries", "en"), 1);
  rig.StartProgression(bottom);
  rig.WinAndResult();
  EXPECT_EQ(rig.retention->GetProgressionLevelNum("countries", "en"), 2);
  // The Infinity level is only stored and read back here, with no puzzle played.
  rig.retention->SetInfinityLevelNum(INT_MAX);
  EXPECT_EQ(rig.retention->GetInfinityLevelNum(), 31);
  rig.retention->SetInfinityLevelNum(INT_MIN);
  EXPECT_EQ(rig.retention->GetInfinityLevelNum(), 0);
}

// A last toast time of INT64_MIN (a damaged save) is long ago, not a wrapped difference.
TEST(PuzzleEnd, AToastTimeAtInt64MinIsLongAgo) {
  EndRig rig;
  for (int i = 0; i < 12; ++i) rig.retention->IncrementSolvedSPPuzzlesCount();
  // Written straight into the loaded data, as a damaged file would leave it.
  rig.retention->localData->highlighterToastLastShowTime = std::numeric_limits<int64_t>::min();
  // Passes the 360 seconds that the toast waits after the app's start, so only the last show time
  // could still hold it back.
  rig.game.StepSeconds(400);
  rig.StartProgression(rig.Category(6));
  rig.WinAndResult();
  EXPECT_TRUE(rig.main->toastsScreenManager->isShowing);
}

TEST(PuzzleEnd, FirstSessionDailyRewardComesBeforeTheWinDialog) {
  EndRig rig;
  rig.retention->localData->dailyRewardReceivedTime = 0;  // none received yet
  // Four solved before, so the win below is the fifth, the one the daily reward waits for.
  for (int i = 0; i < 4; ++i) rig.retention->IncrementSolvedSPPuzzlesCount();
  rig.StartProgression(rig.Category(3));
  EXPECT_EQ(rig.WinAndResult(), "DailyRewardDialog");
}

TEST(PuzzleEnd, TutorialLevelHandsOverToTheLevelMapWithoutDialogOrSound) {
  EndRig rig;
  rig.StartProgression(rig.Category(1));
  // The save says that the tutorial is done, so the game does not start it by itself. The flag is
  // raised after the level has begun, just in time for the win.
  rig.main->tutorialScreenManager->isTutorialActive = true;
  // The list of played clips covers the whole run, so its size is noted and only the clips added
  // by the win are looked at.
  const auto soundsBefore = rig.game.harness().audio().PlayedClips().size();
  EXPECT_EQ(rig.WinAndResult(), "nothing");
  // The two seconds inside WinAndResult() may end in the middle of the slide, so the test waits it
  // out before reading the screen state.
  ASSERT_TRUE(rig.game.harness().StepUntil([&] { return !rig.main->screenTransitionManager->IsTransitioning(); }));
  EXPECT_EQ(rig.main->navScreenManager->screenState, ScreenState::LEVEL_MAP);
  const auto played = rig.game.harness().audio().PlayedClips();
  for (size_t i = soundsBefore; i < played.size(); ++i) EXPECT_EQ(played[i].find("puzzleComplete"), std::string::npos);
}

TEST(PuzzleEnd, HighlighterToastWaitsForBothWindows) {
  EndRig rig;
  for (int i = 0; i < 12; ++i) rig.retention->IncrementSolvedSPPuzzlesCount();
  // Wins level 6 once and tells whether the toast came. The flag is read before the clean-up,
  // which takes away dialog, toast and puzzle, so a true from the next call can only mean a new
  // toast. Category(6) sets the level back, as the win before raised it to 7.
  auto winLevel6 = [&] {
    rig.StartProgression(rig.Category(6));
    rig.WinAndResult();
    const bool shown = rig.main->toastsScreenManager->isShowing;
    if (rig.dialogs->currentDialog) {
      rig.dialogs->currentDialog->gameObject().SetActive(false);
      rig.dialogs->currentDialog = nullptr;
      rig.dialogs->isShowing = false;
    }
    rig.main->toastsScreenManager->isShowing = false;
    rig.screen->Clear();
    return shown;
  };
  EXPECT_FALSE(winLevel6()) << "the app started less than 360 s ago";
  // 400 seconds get past the window after the app's start. The win after that shows the toast and
  // so opens the second window, which the last call falls into.
  rig.game.StepSeconds(400);
  EXPECT_TRUE(winLevel6());
  EXPECT_FALSE(winLevel6()) << "shown less than 360 s ago";
}

TEST(PuzzleEnd, TrialLevelAndMatchKeepTheirCountsForTheNextStart) {
  EndRig rig;
  // A trial level counts as a solved single-player puzzle, like a level of the progression.
  ASSERT_TRUE(rig.screen->SetTempProgressionUnlockGame(*rig.main->assetsManager->GetCategoryDef("animals", "en", true), 3,
                                                       false, false));
  rig.MakeLive();
  rig.screen->OnAllItemsFound();
  // The same screen is turned into a match by hand: another mode, no category, and active again
  // because the first win ended its puzzle.
  rig.screen->mode = GameMode::MULTIPLAYER;
  rig.screen->categoryDef = nullptr;
  rig.screen->isGameActive = true;
  rig.screen->OnAllItemsFound();
  // No game time passes between the match's win and the stop, so a count that waited for a later
  // step to be saved would be missing after the boot.
  rig.game.Stop();
  rig.Boot();
  EXPECT_EQ(rig.retention->GetSolvedSPPuzzlesCount(), 1);
  EXPECT_EQ(rig.retention->GetSolvedMPPuzzlesCount(), 1);
}

}  // namespace
}  // namespace Tessarine::Tests
