// The daily-challenge, infinite, Infinity and exit flows through the real scene, driven by
// touches from the first dialog to the screen they lead to. Where the caller of a flow's first
// dialog (the lobby-entry scheduler, the game screen's win and time-up) is not in the game yet,
// the test opens that dialog by its Show, as the caller will.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/ChallengeDescriptionDialog.h"
#include "dialogs/ChallengeResetDialog.h"
#include "dialogs/DailyChallengeDialog.h"
#include "dialogs/ExitInfinityDialog.h"
#include "dialogs/ExitPuzzleDialog.h"
#include "dialogs/InfiniteChooseDifficultyDialog.h"
#include "dialogs/InfinitePuzzleWinDialog.h"
#include "dialogs/InfinityDialog.h"
#include "dialogs/InfinityLoseDialog.h"
#include "dialogs/PickGameModeDialog.h"
#include "gamescreen/TutorialScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardTile.h"
#include "gamescreen/HeaderClock.h"
#include "platform/text/Text.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameDifficulty;
using Core::Constants::GameMode;
using Core::Constants::ScreenState;
using DialogsScreen::DailyChallengeDialogChallengeButton;
using Platform::Json;

// Path from the scene's root to the header, which belongs to the navigation screen and not to a
// dialog, so its buttons are tapped through the harness with this prefix instead of the rig's
// dialog-relative Tap.
constexpr const char* HEADER = "CanvasUI/NavScreen/SafeArea/Header/";

ScreenState Screen(DialogsRig& rig) { return rig.main().navScreenManager->screenState; }

// The header's exit button, once the header has settled after a screen change.
void TapHeaderExit(DialogsRig& rig) {
  // The half second lets the header finish changing before it is touched. A failed ASSERT leaves
  // only this helper and not the calling test, which is why the callers go on to wait for the exit
  // dialog and assert that themselves.
  rig.StepSeconds(0.5);
  ASSERT_TRUE(rig.harness().Tap(std::string(HEADER) + "ExitButton"));
}

// A player past the tutorial, whose header buttons answer.
void PastTheTutorial(DialogsRig& rig) {
  // The stored flag and the tutorial on screen are separate: the first marks it as done in the
  // player's data, the second ends the one now running. The flows need both, as a live tutorial
  // would take the taps for itself.
  rig.retention().SetTutorialAsDone();
  EndTutorial(rig.main());
}

// Taps an object of the scene at its centre, as a finger would.
void TapObject(DialogsRig& rig, Platform::GameObject& object) { rig.harness().Tap(rig.harness().CentreOf(object)); }

TEST(ModeDialogFlows, PendingRevealThenResetThenRevealThenGoOnAWordChallengeExplainsIt) {
  // The option is needed because this flow starts from a lobby-entry cause, the pending slot
  // reveal, which the assertion below expects to find still set.
  DialogsRig rig({.isKeepingLobbyEntryCauses = true});
  auto& m = rig.dialogs();
  auto& dialog = *m.dailyChallengeDialog;
  ASSERT_TRUE(rig.retention().GetIsPendingChallengeSlotAnim()) << "a new player's first set waits for its reveal";
  PastTheTutorial(rig);
  rig.ReenterLobby();  // the scheduler opens the reveal
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  EXPECT_EQ(m.currentDialog, &dialog);
  rig.StepSeconds(6.6);  // the whole reveal
  // The reset button is looked up only once the reveal has run its length, and through the
  // dialog's elements, where its cards are found too.
  auto* reset = dialog.elements->FindChild("DailyChallengeDialogChallengeResetButton/Static");
  ASSERT_NE(reset, nullptr);
  TapObject(rig, *reset);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.challengeResetDialog->isShowing; }, 120));
  // Plain auto makes a copy, which matters here: a reference to the stored array would change
  // along with the reset, and the comparison below would then set the array against itself.
  const auto before = rig.retention().GetChallengeArray();
  ASSERT_TRUE(rig.Tap("ChallengeResetDialog/ResetButton"));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return dialog.isShowing; }, 120));
  EXPECT_NE(rig.retention().GetChallengeArray(), before);
  rig.harness().Step();
  // A blurred card is a covered one. Finding it again after the reset means the new set starts
  // hidden and goes through the reveal once more, which the following 6.6 seconds then play out.
  EXPECT_FALSE(dialog.elements->FindChild("DailyChallengeDialogChallengeBlurredButton") == nullptr) << "revealed anew";
  rig.StepSeconds(6.6);

  // Go on a challenge of found words (or another the description explains).
  DailyChallengeDialogChallengeButton* card = nullptr;
  // Takes the first card whose action has a description, then lets a find_words card replace it.
  // Cards without a description key are passed over, because their Go button would not lead to the
  // description dialog this flow checks. The draw decides which challenges exist, so no fixed
  // position can be relied on.
  for (auto* child : dialog.elements->children())
    if (auto* c = child->GetComponent<DailyChallengeDialogChallengeButton>())
      if (!DialogsScreen::ChallengeDescriptionDialog::DescriptionKey(c->challengeObj.record.value("action", "")).empty())
        if (!card || c->challengeObj.record.value("action", "") == "find_words") card = c;
  ASSERT_NE(card, nullptr) << "the seeded draw has a challenge the description explains";
  // The action is copied out before the tap, since the card belongs to a dialog that is about to
  // close and may not be there when the text is compared.
  const std::string action = card->challengeObj.record.value("action", "");
  TapObject(rig, *card->gameObject().FindChild("GoButton"));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.challengeDescriptionDialog->isShowing; }, 120));
  EXPECT_EQ(m.challengeDescriptionDialog->TextOf("DescriptionText")->text,
            rig.main().assetsManager->GetLangString(DialogsScreen::ChallengeDescriptionDialog::DescriptionKey(action), "en"));
  ASSERT_TRUE(rig.Tap("ChallengeDescriptionDialog/OKButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  // Gives a stray follow-up dialog the time to appear before the lobby is declared free of
  // dialogs.
  rig.StepSeconds(0.2);
  EXPECT_FALSE(m.isShowing);
  EXPECT_EQ(Screen(rig), ScreenState::LOBBY);
}

TEST(ModeDialogFlows, ACategoryPlayedInfiniteAtHardSolvedByDragsThenPlayedAgain) {
  DialogsRig rig;
  PastTheTutorial(rig);  // the tutorial's tap would start the first level instead
  auto& m = rig.dialogs();
  auto& game = rig.gameScreen();
  // Held by reference, because the win dialog is later checked by address: it must carry this very
  // definition and not an equal copy.
  const auto& def = rig.Category(1, "animals");
  rig.main().nuLobbyScreenManager->OnCategoryButtonClicked(def, nullptr);  // the lobby tile's tap
  ASSERT_TRUE(rig.StepUntilShown(*m.pickGameModeDialog));
  ASSERT_TRUE(rig.Tap("PickGameModeDialog/InfiniteButton"));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.infiniteChooseDifficultyDialog->isShowing; }, 120));
  ASSERT_TRUE(rig.Tap("InfiniteChooseDifficultyDialog/HardButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  // The short step gives the screen change time to begin, so the wait for the slide's end can't be
  // satisfied before there is a slide.
  rig.StepSeconds(0.1);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  ASSERT_EQ(Screen(rig), ScreenState::GAME);
  ASSERT_EQ(game.mode, GameMode::INFINITE);
  ASSERT_EQ(game.difficulty, GameDifficulty::HARD);
  ASSERT_TRUE(game.isGameActive);

  rig.DragEveryWord();
  ASSERT_TRUE(game.bank->CheckIfAllItemsFound());
  EXPECT_FALSE(game.isGameActive) << "the last word ends the puzzle";
  EXPECT_TRUE(game.isPuzzleCompleted);
  // Read after the win and before the replay, so the expected played + 1 counts just the game
  // started by the Play Again button.
  const int played = game.infiniteModePlayCount;
  // The game screen's win opens its result once the board is calm, with the clock's time.
  ASSERT_TRUE(rig.StepUntilShown(*m.infinitePuzzleWinDialog));
  ASSERT_NE(game.headerClock, nullptr);
  // The expected text comes from the dialog's own formatter and the clock's displayed seconds, so
  // the check is that both show the same time, whatever the drags took.
  EXPECT_EQ(m.infinitePuzzleWinDialog->TextOf("YourTimeValueText")->text,
            DialogsScreen::InfinitePuzzleWinDialog::TimeText(game.headerClock->displayedSeconds));
  EXPECT_EQ(m.infinitePuzzleWinDialog->difficulty, GameDifficulty::HARD);
  EXPECT_EQ(m.infinitePuzzleWinDialog->categoryDef, &def);
  ASSERT_TRUE(rig.Tap("InfinitePuzzleWinDialog/PlayAgainButton"));
  // The replay stays on the game screen, so there is no slide to wait for; the dialog's object
  // going inactive marks the moment the new board can be examined.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !m.infinitePuzzleWinDialog->gameObject().activeSelf(); }, 120));
  EXPECT_EQ(Screen(rig), ScreenState::GAME);
  EXPECT_EQ(game.infiniteModePlayCount, played + 1);
  EXPECT_TRUE(game.isGameActive);
  EXPECT_FALSE(game.CheckIfAllItemsFound()) << "a fresh board";
  EXPECT_EQ(game.difficulty, GameDifficulty::HARD);
}

TEST(ModeDialogFlows, InfinityUnlockedThenTimeUpThenKeepGoingThenLeftByTheHeader) {
  DialogsRig rig;
  PastTheTutorial(rig);
  auto& m = rig.dialogs();
  // The balance is traced through the flow: of 3 keys, unlocking Infinity takes 1 and leaves 2,
  // and keeping going after the time-up takes those 2 and leaves 0. The level goes from 0, which
  // is no run, to 1 on unlocking and back to 0 on leaving.
  rig.retention().SetKeyCount(3);
  rig.retention().SetInfinityLevelNum(0);
  rig.main().nuLobbyScreenManager->OnFeatureButtonClicked(Core::Constants::NuLobbyFeatureButtonType::INFINITY_);
  ASSERT_TRUE(rig.StepUntilShown(*m.infinityDialog));
  ASSERT_TRUE(rig.Tap("InfinityDialog/PlayButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  rig.StepSeconds(0.1);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  ASSERT_EQ(Screen(rig), ScreenState::LEVEL_MAP);
  const auto* mapCategory = rig.main().levelMapScreenManager->categoryDef;
  ASSERT_NE(mapCategory, nullptr);
  EXPECT_EQ(rig.retention().GetInfinityLevelNum(), 1);
  EXPECT_EQ(rig.retention().GetKeyCount(), 2);

  // Level numbers passed here count from 0, so 0 is the level the map shows as 1. The category
  // must be the one the map holds, which is why it was asserted to be non-null above.
  rig.main().ToProgressionGameScreen(mapCategory, true, 0, false, false, false);  // the map's level 1
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  ASSERT_EQ(Screen(rig), ScreenState::GAME);
  rig.gameScreen().isGameActive = false;  // the clock ran out
  m.ShowInfinityLoseDialog();             // the game screen's time-up
  ASSERT_TRUE(rig.StepUntilShown(*m.infinityLoseDialog));
  const float before = rig.gameScreen().clockSecondsLeft;
  ASSERT_TRUE(rig.Tap("InfinityLoseDialog/KeepGoingButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_TRUE(rig.gameScreen().isGameActive);
  // Keeping going adds 230 seconds to what was left. The tolerance of 1 is there because the clock
  // is already running again in the frames that close the dialog.
  EXPECT_NEAR(rig.gameScreen().clockSecondsLeft - before, 230.0f, 1.0f);
  EXPECT_EQ(rig.retention().GetKeyCount(), 0);

  TapHeaderExit(rig);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.exitInfinityDialog->isShowing; }, 120));
  ASSERT_TRUE(rig.Tap("ExitInfinityDialog/ExitConfirmButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  EXPECT_EQ(Screen(rig), ScreenState::LOBBY);
  EXPECT_EQ(rig.retention().GetInfinityLevelNum(), 0);
}

TEST(ModeDialogFlows, AProgressionLevelKeptOnFromTheHeaderThenLeftForItsLevelMap) {
  DialogsRig rig;
  PastTheTutorial(rig);
  auto& m = rig.dialogs();
  const auto& def = rig.Category(4, "animals");
  // The second argument is false here and true in the Infinity flow above. That choice shows at
  // the exit: this level asks through the exit-puzzle dialog and returns to its level map, where
  // the Infinity one asks through its own dialog and returns to the lobby.
  rig.main().ToProgressionGameScreen(&def, false, 0, false, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  ASSERT_EQ(Screen(rig), ScreenState::GAME);
  TapHeaderExit(rig);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.exitPuzzleDialog->isShowing; }, 120));
  EXPECT_FALSE(rig.gameScreen().CheckIfPuzzleIsLive()) << "paused under the dialog";
  ASSERT_TRUE(rig.Tap("ExitPuzzleDialog/KeepPlayingButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(Screen(rig), ScreenState::GAME);
  EXPECT_TRUE(rig.gameScreen().CheckIfPuzzleIsLive()) << "the clock and touches run again";

  // Counted after Keep Playing was chosen, so the single added event belongs to the real exit.
  const int exits = rig.game().CountEvents("exit_progression_puzzle");
  TapHeaderExit(rig);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.exitPuzzleDialog->isShowing; }, 120));
  ASSERT_TRUE(rig.Tap("ExitPuzzleDialog/ExitPuzzleButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  EXPECT_EQ(Screen(rig), ScreenState::LEVEL_MAP);
  EXPECT_EQ(rig.main().levelMapScreenManager->categoryDef, &def);
  EXPECT_EQ(rig.game().CountEvents("exit_progression_puzzle"), exits + 1);
}

TEST(ModeDialogFlows, ATrialLeftByTheHeadersExitGoesBackToTheLobby) {
  DialogsRig rig;
  PastTheTutorial(rig);
  auto& m = rig.dialogs();
  const auto& def = rig.Category(0, "animals");
  // A trial uses the same exit dialog and button as a progression level but has no level map to go
  // back to, so the mode has to steer the exit to the lobby.
  rig.main().ToTempProgressionUnlockGameScreen(&def, 1, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  ASSERT_EQ(Screen(rig), ScreenState::GAME);
  ASSERT_EQ(rig.gameScreen().mode, GameMode::TEMP_PROGRESSION_UNLOCK);
  TapHeaderExit(rig);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.exitPuzzleDialog->isShowing; }, 120));
  ASSERT_TRUE(rig.Tap("ExitPuzzleDialog/ExitPuzzleButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  EXPECT_EQ(Screen(rig), ScreenState::LOBBY);
  EXPECT_FALSE(rig.gameScreen().CheckIfPuzzleIsLive()) << "the trial is left, not still running";
}

}  // namespace
}  // namespace Tessarine::Tests
