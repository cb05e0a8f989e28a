// Dialog flows through the real scene, driven by taps, and a picture of every dialog state.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/SignInDialog.h"
#include "dialogs/PickGameModeDialog.h"
#include "dialogs/ProgContinueNoAdsDialog.h"
#include "dialogs/ProgLoseDialog.h"
#include "dialogs/ProgWinDialog.h"
#include "dialogs/ProgWinExtendTimeDialog.h"
#include "gamescreen/Board.h"
#include "screens/BingoScreenManager.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;

// A missing "Tiles" object counts as 0, so one check for more than 0 covers both a board that was
// never built and an empty one.
int TileCount(DialogsRig& rig) {
  auto* tiles = rig.gameScreen().board->gameObject().FindChild("Tiles");
  return tiles ? tiles->childCount() : 0;
}

// Plays no words: the test stores the result of a win itself and opens the win dialog, then checks
// that Next picks up the stored level without passing through the lobby.
TEST(DialogFlows, WonStageThenNextStartsTheFollowingStageOnTheSameScreen) {
  DialogsRig rig;
  const auto& def = rig.Category(4);
  rig.main().ToProgressionGameScreen(&def, false, 0, false, false, false);
  rig.retention().SetProgressionLevelNum(def.key, 5, rig.lang(), true);  // stage 4 won
  // Cleared by hand so that the later check for an active game proves that Next started a stage,
  // and is not just reading the flag left by stage 4.
  rig.gameScreen().isGameActive = false;
  rig.dialogs().ShowProgWinDialog(def);
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().progWinDialog));
  ASSERT_TRUE(rig.Tap("ProgWinDialog/NextButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME);
  EXPECT_EQ(rig.gameScreen().progressionLevelNum, 5);
  EXPECT_TRUE(rig.gameScreen().isGameActive);
  EXPECT_GT(TileCount(rig), 0);
  EXPECT_FALSE(rig.main().nuLobbyScreenManager->isVisible);
}

TEST(DialogFlows, TimeUpThenExitCountsTheFailureAndTheLoseDialogStartsOver) {
  DialogsRig rig;
  const auto& def = rig.Category(6);
  // The definition is reached through the running game, which is stopped further down, so the key
  // is copied while the reference is still good.
  const std::string key = def.key;
  rig.main().ToProgressionGameScreen(&def, false, 0, false, false, false);
  rig.gameScreen().isGameActive = false;  // the clock ran out
  rig.dialogs().ShowProgContinueNoAdsDialog();
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().progContinueNoAdsDialog));
  ASSERT_TRUE(rig.Tap("ProgContinueNoAdsDialog/ExitButton"));
  // The test never shows the lose dialog itself; leaving the continue dialog has to bring it up.
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().progLoseDialog));
  EXPECT_FALSE(rig.dialogs().progContinueNoAdsDialog->gameObject().activeSelf());
  ASSERT_TRUE(rig.Tap("ProgLoseDialog/StartOverButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_TRUE(rig.gameScreen().isGameActive);
  // Starting over keeps the stored level: 6 before the failure and 6 after it.
  EXPECT_EQ(rig.gameScreen().progressionLevelNum, 6);
  EXPECT_GT(TileCount(rig), 0);

  rig.game().Stop();  // the count was saved: a second run reads it back
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  // The rig looks the retention manager up through the game at each call, so this reads the
  // restarted game's manager and not a pointer from the first run.
  EXPECT_EQ(rig.retention().GetProgressionPuzzlesFailed(key, rig.lang()), 1);
}

TEST(DialogFlows, LobbyCategoryThenProgressionOpensTheLevelMapAfterThePendingCheck) {
  DialogsRig rig;
  EndTutorial(rig.main());  // the tutorial's tap starts a level instead
  // A stored level of 0 makes Category skip its defaults and level writes, which would otherwise
  // unlock the category before the tap does.
  const auto& def = rig.Category(0, "school");  // not among a new player's categories: the tap unlocks it
  rig.main().nuLobbyScreenManager->OnCategoryButtonClicked(def, nullptr);
  EXPECT_EQ(rig.retention().GetProgressionLevelNum(def.key, rig.lang()), 1);
  EXPECT_EQ(rig.game().CountEvents("category_unlocked"), 1);
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().pickGameModeDialog));
  // Queued while the mode dialog is up, so it has to wait for that dialog to close and then
  // competes with the move to the level map.
  rig.dialogs().AddToPendingDialogList(Core::Constants::DialogType::SIGN_IN, {}, false, false);
  ASSERT_TRUE(rig.Tap("PickGameModeDialog/ProgressionButton"));
  // Stops on the first frame where the mode dialog is no longer current. The checks below depend
  // on that exact frame: the sign-in dialog is already current while the screen is still the
  // lobby.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.dialogs().currentDialog != rig.dialogs().pickGameModeDialog; }, 60));
  EXPECT_EQ(rig.dialogs().currentDialog, rig.dialogs().signInDialog);  // the pending check came first
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
  // One step and no more: the level map is due on the very next frame, and a longer wait would
  // hide a delay.
  rig.harness().Step();
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LEVEL_MAP);
  // Compares addresses, so the map must hold the same definition object the tap was given, not an
  // equal copy.
  EXPECT_EQ(rig.main().levelMapScreenManager->categoryDef, &def);
}

// ---- pictures

// Shows a dialog, lets it slide in and its bars fill, and writes the picture.
void Snap(DialogsRig& rig, DialogsScreen::Dialog& dialog, const std::string& name) {
  // A fatal assertion in a helper returns from the helper alone. The calling test goes on to its
  // next picture, so the name in the message tells which one failed.
  ASSERT_TRUE(rig.StepUntilShown(dialog)) << name;
  rig.StepSeconds(2.2);
  rig.Picture(name);
  // Closes with no follow-up and waits, because a dialog shown while another is up is held back
  // until the first has faded out.
  rig.dialogs().HideDialog(dialog, {});
  ASSERT_TRUE(rig.StepUntilClosed()) << name;
}

TEST(DialogPictures, EveryDialogStateInEveryLanguage) {
  DialogsRigOptions o;
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  DialogsRig rig(o);
  auto& m = rig.dialogs();
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200));
  for (const char* lang : {"en", "es", "fr"}) {
    ChangeLanguage(rig.main(), lang);
    const std::string l = lang;
    const auto& win = rig.Category(5);
    rig.main().ToProgressionGameScreen(&win, false, 0, false, false, false);
    rig.retention().SetIsBingo(rig.lang(), false);  // the free centre's chest waits
    m.ShowProgWinDialog(win);
    Snap(rig, *m.progWinDialog, "prog-win-" + l);
    rig.retention().SetIsBingo(rig.lang(), true);  // the free centre's chest waits
    m.ShowProgWinDialog(win);
    Snap(rig, *m.progWinDialog, "prog-win-bingo-bar-" + l);

    const auto& later = rig.Category(13);
    m.ShowProgWinExtendTimeDialog(later);
    Snap(rig, *m.progWinExtendTimeDialog, "prog-win-extend-time-bingo-bar-green-" + l);
    rig.retention().SetIsBingo(rig.lang(), false);  // the free centre's chest waits
    m.ShowProgWinExtendTimeDialog(later);
    ASSERT_TRUE(rig.StepUntilShown(*m.progWinExtendTimeDialog));
    m.OnRAAvailabilityChanged(false);
    Snap(rig, *m.progWinExtendTimeDialog, "prog-win-extend-time-grey-" + l);

    m.ShowProgContinueNoAdsDialog();
    Snap(rig, *m.progContinueNoAdsDialog, "prog-continue-no-ads-" + l);
    m.ShowProgLoseDialog();
    Snap(rig, *m.progLoseDialog, "prog-lose-" + l);

    rig.main().ToLobbyScreen();
    m.ShowPickGameModeDialog(win, "");
    Snap(rig, *m.pickGameModeDialog, "pick-game-mode-" + l);
    m.ShowPickGameModeDialog(win, "G");
    Snap(rig, *m.pickGameModeDialog, "pick-game-mode-bingo-G-" + l);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
