// The bingo button bar over the level-win dialogs: when it shows, its look, where the dialog
// sits, and what its button does.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/BingoButtonBar.h"
#include "dialogs/ProgWinDialog.h"
#include "dialogs/ProgWinExtendTimeDialog.h"
#include "gamescreen/Board.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/BingoScreenManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;

// Takes the options by value, so the caller's own stay as they were, and adds to any settings
// already in them. The default argument lets a test that needs nothing but videos call it bare.
DialogsRigOptions Videos(DialogsRigOptions o = {}) {
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  return o;
}

TEST(BingoButtonBar, ShowsWhenBingoIsOnAndAChestWaitsOrTheBoardHidesALetter) {
  struct Case {
    bool bingoOn, chestReady, bingoWord;
    bool visible;
  };
  // Visible is bingoOn and (chestReady or bingoWord): a chest alone or a letter alone is enough,
  // neither is not, and with bingo off even both together show nothing.
  for (const Case c : {Case{false, true, true, false}, Case{true, false, false, false}, Case{true, true, false, true},
                       Case{true, false, true, true}, Case{true, true, true, true}}) {
    DialogsRigOptions o;
    o.remoteValues = {{"bingo_enable", c.bingoOn ? 1 : 0}};
    // A new rig for each case, because the remote values are handed over when it is built.
    DialogsRig rig(o);
    const auto& def = rig.Category(8);
    rig.main().ToProgressionGameScreen(&def, false, 0, false, false, false);
    rig.retention().SetIsBingo(rig.lang(), c.chestReady);  // the free centre's chest waits
    // Has to be in place before the dialog is shown, since the bar's visibility and the dialog's
    // position are settled at that moment.
    if (c.bingoWord) rig.gameScreen().board->bingoLetter = "G";
    auto& m = rig.dialogs();
    auto& bar = *m.bingoButtonBar;
    // Labels a failure with its case: 101 means bingo on, no chest, a letter on the board.
    const std::string row = std::to_string(c.bingoOn) + std::to_string(c.chestReady) + std::to_string(c.bingoWord);

    m.ShowProgWinExtendTimeDialog(def);
    EXPECT_EQ(m.CheckIfBingoButtonBarVisible(), c.visible) << row;
    auto& dialog = *m.progWinExtendTimeDialog;
    EXPECT_EQ(dialog.shownPos, c.visible ? dialog.offsetShownPos : dialog.origShownPos) << row;
    if (c.visible) {
      // The chest alone decides the look. In case 111 the board hides a letter too, and the bar
      // still shows the complete sprites.
      EXPECT_EQ(bar.barImage->sprite, c.chestReady ? bar.barCompleteSprite : bar.barIncompleteSprite) << row;
      EXPECT_EQ(bar.buttonImage->sprite, c.chestReady ? bar.buttonCompleteSprite : bar.buttonIncompleteSprite) << row;
      EXPECT_EQ(bar.collectNow->activeSelf(), c.chestReady) << row;
    }
    ASSERT_TRUE(rig.StepUntilShown(dialog));
    m.HideDialog(dialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());
    EXPECT_FALSE(m.CheckIfBingoButtonBarVisible()) << row;  // hidden with the screen
  }
}

TEST(BingoButtonBar, ButtonOpensTheCardOverTheDialogOnlyOnceTheDialogIsShown) {
  DialogsRig rig;
  const auto& def = rig.Category(4);
  rig.main().ToProgressionGameScreen(&def, false, 0, false, false, false);
  rig.retention().SetIsBingo(rig.lang(), true);  // the free centre's chest waits
  auto& m = rig.dialogs();
  m.ShowProgWinDialog(def);
  // Two steps leave the dialog on its way in, which is the state the first tap needs.
  rig.harness().Step(2);
  ASSERT_TRUE(rig.Tap("BingoButtonBar/Button"));  // sliding in: refused
  EXPECT_EQ(rig.game().CountEvents("bingo_puzzle_end_button_complete"), 0);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME);

  ASSERT_TRUE(rig.StepUntilShown(*m.progWinDialog));
  ASSERT_TRUE(rig.Tap("BingoButtonBar/Button"));
  // The waiting chest selects the complete event. The count is one after two taps, so the early
  // tap left nothing behind to be carried out later.
  EXPECT_EQ(rig.game().CountEvents("bingo_puzzle_end_button_complete"), 1);
  EXPECT_EQ(rig.game().CountEvents("bingo_puzzle_end_button_incomplete"), 0);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::BINGO);
  EXPECT_TRUE(rig.main().bingoScreenManager->isOverlayBG);
  EXPECT_TRUE(m.progWinDialog->isShowing);  // the dialog is left as it was
  rig.main().HideBingoScreen();
  // Closing the card leads back to the game under the dialog, not to the lobby.
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME);
}

TEST(BingoButtonBar, NeitherTheBarNorTheExitReactWhileAVideoPlays) {
  DialogsRig rig(Videos());
  const auto& def = rig.Category(8);
  rig.main().ToProgressionGameScreen(&def, false, 0, false, false, false);
  // A letter and no chest: the bar is visible in its incomplete form, so an accepted touch would
  // send the incomplete event that is counted below.
  rig.gameScreen().board->bingoLetter = "G";
  // The rewarded ad takes some steps to become ready, and the watch button can start a video only
  // after that.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200));
  auto& m = rig.dialogs();
  m.ShowProgWinExtendTimeDialog(def);
  ASSERT_TRUE(rig.StepUntilShown(*m.progWinExtendTimeDialog));
  // The held answer keeps the video running, so both taps below fall within it.
  rig.videos().answers.Hold();
  ASSERT_TRUE(rig.Tap("ProgWinExtendTimeDialog/WatchAdButton"));
  ASSERT_TRUE(rig.main().adsManager->isShowingRewardedAd);
  ASSERT_TRUE(rig.Tap("BingoButtonBar/Button"));
  ASSERT_TRUE(rig.Tap("ProgWinExtendTimeDialog/ExitButton"));
  EXPECT_EQ(rig.game().CountEvents("bingo_puzzle_end_button_incomplete"), 0);
  EXPECT_FALSE(m.progWinExtendTimeDialog->isHiding);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME);
}

TEST(BingoButtonBar, WidensBy200UnitsOnASafeArea1800UnitsWide) {
  // A lower window gives a wider safe area in units: 640 high yields 1800, 720 yields 1600.
  for (const auto& [height, width] : {std::pair{640, 1800.0f}, std::pair{720, 1600.0f}}) {
    DialogsRigOptions o;
    o.height = height;
    DialogsRig rig(o);
    auto& bar = *rig.dialogs().bingoButtonBar;
    EXPECT_NEAR(rig.main().navScreenManager->SafeAreaWidth(), width, 0.5f);
    // What goes beyond 1600 is added to the authored width: 1800 adds 200, and 1600 adds 0 and
    // leaves the bar as authored.
    EXPECT_NEAR(bar.barRT->sizeDelta.x, bar.authoredBarWidth + (width - 1600), 0.5f) << width;
  }
}

TEST(BingoButtonBar, OffsetMovesOnlyADialogTallerThanTheRoomBelowTheBar) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& bar = *m.bingoButtonBar;
  auto& dialog = *m.progWinDialog;
  const float bottom = bar.GetAnchoredPosBottomOffestYPos();
  // Half the height as drawn, scale included, because the dialog reaches that far up from its
  // centre towards the bar.
  const float half = dialog.rectTransform->size().y * dialog.transform().localScale.y * 0.5f;
  ASSERT_LT(half, bottom);
  EXPECT_EQ(m.GetDialogBingoButtonYPosOffset(dialog), 0);

  // At scale 1 half of this height is bottom + 150, which is 150 more than the room below the bar,
  // so the dialog has to move down by 150.
  dialog.rectTransform->SetSizeDelta({1400, 2 * bottom + 300});
  EXPECT_NEAR(m.GetDialogBingoButtonYPosOffset(dialog), -300 * 0.5f * dialog.transform().localScale.y, 0.5f);
}

TEST(BingoButtonBar, OffsetIsZeroWithBingoOff) {
  DialogsRigOptions o;
  o.remoteValues = {{"bingo_enable", 0}};
  DialogsRig rig(o);
  auto& dialog = *rig.dialogs().progWinDialog;
  // Made much taller than in use, so that the zero comes from the bingo setting and not from a
  // dialog that happens to fit.
  dialog.rectTransform->SetSizeDelta({1400, 2500});
  EXPECT_EQ(rig.dialogs().GetDialogBingoButtonYPosOffset(dialog), 0);
}

}  // namespace
}  // namespace Tessarine::Tests
