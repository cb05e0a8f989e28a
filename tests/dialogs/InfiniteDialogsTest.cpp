// The infinite-mode dialogs: each choose-difficulty button starts an infinite puzzle of the
// category at its difficulty, the cross leaves the player where they were; the win dialog shows
// the times and plays the next puzzle in place or returns to the lobby. Driven by taps.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/HighlighterOfferDialogs.h"
#include "dialogs/InfiniteChooseDifficultyDialog.h"
#include "dialogs/InfinitePuzzleWinDialog.h"
#include "screens/BingoScreenManager.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameDifficulty;
using Core::Constants::GameMode;
using Core::Constants::ScreenState;

TEST(InfiniteChooseDifficultyDialog, EachButtonStartsTheCategoryAtItsDifficultyAndTheCrossStays) {
  struct Case {
    const char* button;
    bool isFromBingoScreen;
    // False only for the cross, whose difficulty is a filler that is not checked.
    bool starts;
    GameDifficulty difficulty;
  };
  // Only the medium row comes from the bingo screen, so the flag is seen to arrive both set and
  // unset.
  const std::vector<Case> cases = {
      {"EasyButton", false, true, GameDifficulty::EASY},
      {"MediumButton", true, true, GameDifficulty::MEDIUM},
      {"HardButton", false, true, GameDifficulty::HARD},
      {"ExitButton", false, false, GameDifficulty::EASY},
  };
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& game = rig.gameScreen();
  for (const auto& c : cases) {
    const auto& def = rig.Category(1, "animals");
    // A row that started a puzzle leaves the rig on the game screen, so each one goes back to the
    // lobby first.
    rig.main().ToLobbyScreen();
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << c.button;
    if (auto* offer = m.currentDialog) m.HideDialog(*offer, {});  // the last puzzle's free hints, declined
    ASSERT_TRUE(rig.StepUntilClosed()) << c.button;
    // Cleared so that the cross row can prove no puzzle was started, and the other rows that the
    // category was set by this tap and not by an earlier one.
    game.categoryDef = nullptr;
    // The way the pick-game-mode dialog opens it: through the queue.
    m.AddToPendingDialogList(Core::Constants::DialogType::INFINITE_CHOOSE_DIFFICULTY, {&def, c.isFromBingoScreen}, true,
                             false);
    ASSERT_TRUE(m.CheckIfIsPendingDialogAndShow()) << c.button;
    ASSERT_TRUE(rig.StepUntilShown(*m.infiniteChooseDifficultyDialog)) << c.button;
    ASSERT_TRUE(rig.Tap(std::string("InfiniteChooseDifficultyDialog/") + c.button)) << c.button;
    ASSERT_TRUE(rig.StepUntilClosed()) << c.button;
    // The puzzle starts once the dialog has closed; the short wait lets its slide get under way
    // before its end is awaited.
    rig.StepSeconds(0.1);
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << c.button;
    if (!c.starts) {
      EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY) << c.button;
      EXPECT_EQ(game.categoryDef, nullptr) << c.button;
      continue;
    }
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME) << c.button;
    EXPECT_EQ(game.mode, GameMode::INFINITE) << c.button;
    EXPECT_EQ(game.difficulty, c.difficulty) << c.button;
    EXPECT_EQ(game.categoryDef, &def) << c.button;
    // The flag went in with the queued dialog's arguments and has to come through the dialog to
    // the game screen.
    EXPECT_EQ(game.isFromBingoScreen, c.isFromBingoScreen) << c.button;
    EXPECT_TRUE(game.isGameActive) << c.button;
  }
}

TEST(InfiniteChooseDifficultyDialog, ShowsTheCategoryTitleAndIconInEachLanguage) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  const auto& def = rig.Category(1, "animals");
  m.ShowInfiniteChooseDifficultyDialog(def, false);
  ASSERT_TRUE(rig.StepUntilShown(*m.infiniteChooseDifficultyDialog));
  auto& dialog = *m.infiniteChooseDifficultyDialog;
  EXPECT_EQ(dialog.titleText->text, def.title);
  ASSERT_NE(dialog.iconImage, nullptr);
  // The expected sprite is asked for by the same category key, so this checks the choice of icon
  // and not its looks.
  EXPECT_EQ(dialog.iconImage->sprite, rig.main().assetsManager->GetCategoryIconSprite(def.key));
  rig.Picture("infinite-choose-difficulty");
  for (const char* lang : {"es", "fr"}) {
    rig.retention().SetLangCode(lang);
    dialog.OnUpdateLanguage();
    rig.StepSeconds(0.05);
    rig.Picture(std::string("infinite-choose-difficulty-") + lang);
  }
}

// ---- the win dialog

TEST(InfinitePuzzleWinDialog, TimesReadAsMinutesAndSecondsWithoutTheHours) {
  struct Case {
    int seconds;
    const char* shown;
  };
  // Minutes are not padded and seconds take two digits: 61 is one minute and one second, "1:01".
  // 3601 is one hour, no minutes and one second; the hour is dropped, which leaves "0:01".
  for (const Case& c : std::vector<Case>{{0, "0:00"}, {59, "0:59"}, {61, "1:01"}, {3601, "0:01"}})
    EXPECT_EQ(DialogsScreen::InfinitePuzzleWinDialog::TimeText(c.seconds), c.shown) << c.seconds;
}

TEST(InfinitePuzzleWinDialog, ShowsTheRecordedBestAfterThisPuzzleAndTheDifficulty) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  const auto& def = rig.Category(1, "animals");
  // The game screen records the puzzle before it opens the dialog: a new best reads twice.
  rig.retention().SetInfiniteCompletion(def.key, GameDifficulty::HARD, 95, rig.lang(), 1);
  // 61 beats the 95 recorded just before, so the best is already 61 when the dialog opens and both
  // times read "1:01". A dialog showing the earlier best would read "1:35".
  rig.retention().SetInfiniteCompletion(def.key, GameDifficulty::HARD, 61, rig.lang(), 1);
  m.ShowInfinitePuzzleWinDialog(def, GameDifficulty::HARD, 61);
  ASSERT_TRUE(rig.StepUntilShown(*m.infinitePuzzleWinDialog));
  auto& dialog = *m.infinitePuzzleWinDialog;
  EXPECT_EQ(dialog.TextOf("YourTimeValueText")->text, "1:01");
  EXPECT_EQ(dialog.TextOf("BestTimeValueText")->text, "1:01");
  EXPECT_EQ(dialog.TextOf("DifficultyValueText")->text, "Hard");
  EXPECT_EQ(dialog.TextOf("TitleText")->text, def.title + "\nComplete!");
  rig.Picture("infinite-win");
}

// The offset itself (0 for a dialog that fits above the bar) is the bar's own test.
TEST(InfinitePuzzleWinDialog, StopsAtTheBarsPositionExactlyWhenTheBingoBarShows) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  const auto& def = rig.Category(1, "animals");
  // The same dialog is opened twice, first with the bar and then without, so the second pass also
  // shows that the offset position does not stick.
  for (bool isBarShown : {true, false}) {
    rig.retention().SetIsBingo(rig.lang(), isBarShown);  // the free centre's chest waits
    m.ShowInfinitePuzzleWinDialog(def, GameDifficulty::EASY, 40);
    ASSERT_TRUE(rig.StepUntilShown(*m.infinitePuzzleWinDialog));
    auto& dialog = *m.infinitePuzzleWinDialog;
    // Checks the premise first: if the bar did not follow the bingo flag, the position below would
    // prove nothing.
    ASSERT_EQ(m.CheckIfBingoButtonBarVisible(), isBarShown);
    const auto at = dialog.rectTransform->anchoredPosition;
    // The dialog is fully shown by now and rests on its target, so the heights can be compared
    // exactly.
    EXPECT_EQ(at.y, (isBarShown ? dialog.offsetShownPos : dialog.origShownPos).y) << isBarShown;
    if (isBarShown) rig.Picture("infinite-win-bingo-bar");
    m.HideDialog(dialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

TEST(InfinitePuzzleWinDialog, PlayAgainRestartsInPlaceAndQueuesFreeHintsEveryThirdPuzzle) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& game = rig.gameScreen();
  const auto& def = rig.Category(1, "animals");
  // Started as if from the bingo card, so that the check for a cleared flag in the first row has
  // something to clear.
  rig.main().ToInfiniteGameScreen(&def, GameDifficulty::MEDIUM, true);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  // Here 3, 6 and 9 are due, 4 and 8 are not. The restart raises 8 to 9 and still no hints may
  // come, so the count that matters is the one before the restart.
  for (int played : {3, 4, 6, 8, 9}) {
    game.isGameActive = false;  // solved
    // Set by hand on each row, so the rows need not follow one another.
    game.infiniteModePlayCount = played;
    m.ShowInfinitePuzzleWinDialog(def, GameDifficulty::MEDIUM, 30);
    ASSERT_TRUE(rig.StepUntilShown(*m.infinitePuzzleWinDialog)) << played;
    ASSERT_TRUE(rig.Tap("InfinitePuzzleWinDialog/PlayAgainButton")) << played;
    // Waits for this dialog alone to go, not for all to be closed, since on a due row the free
    // hints come up right after it.
    ASSERT_TRUE(rig.harness().StepUntil([&] { return !m.infinitePuzzleWinDialog->gameObject().activeSelf(); }, 120));
    rig.harness().Step();
    const bool isDue = played % 3 == 0;
    if (isDue) {
      EXPECT_TRUE(rig.StepUntilShown(*m.freeHintsDialog)) << played;
    } else {
      // A dialog that must not appear needs some frames in which it could have; checking at once
      // would pass too easily.
      for (int i = 0; i < 10; ++i) rig.harness().Step();
      EXPECT_FALSE(m.freeHintsDialog->isShowing) << played;
    }
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME) << played;
    EXPECT_EQ(game.mode, GameMode::INFINITE);
    EXPECT_EQ(game.difficulty, GameDifficulty::MEDIUM);
    EXPECT_EQ(game.categoryDef, &def);
    EXPECT_FALSE(game.isFromBingoScreen) << "the next puzzle does not come from the bingo card";
    // The next puzzle is already running here, on due rows even with the free hints dialog still
    // up.
    EXPECT_TRUE(game.isGameActive) << played;
    EXPECT_EQ(game.infiniteModePlayCount, played + 1);
    if (isDue) {
      // Closed so that the next row's win dialog opens with nothing else showing.
      ASSERT_TRUE(rig.Tap("FreeHintsDialog/ExitButton")) << played;
      ASSERT_TRUE(rig.StepUntilClosed()) << played;
    }
  }
}

TEST(InfinitePuzzleWinDialog, ReturnToLobbyLeavesTheGame) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  const auto& def = rig.Category(1, "animals");
  rig.main().ToInfiniteGameScreen(&def, GameDifficulty::EASY, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  // Stands for a solved puzzle, the state in which the win dialog opens.
  rig.gameScreen().isGameActive = false;
  m.ShowInfinitePuzzleWinDialog(def, GameDifficulty::EASY, 30);
  ASSERT_TRUE(rig.StepUntilShown(*m.infinitePuzzleWinDialog));
  ASSERT_TRUE(rig.Tap("InfinitePuzzleWinDialog/ReturnToLobbyButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  // The return to the lobby slides too, so the screen state is read only after it has ended.
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
}

}  // namespace
}  // namespace Tessarine::Tests
