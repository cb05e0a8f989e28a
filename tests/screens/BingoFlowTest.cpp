// The bingo card's whole loop through the real scene: a card one cell short, the puzzle's letter
// word dragged, the collect view over the game, every chest opened with its reward landing on
// the header, and back to the puzzle.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/BingoButtonBar.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/InfinitePuzzleWinDialog.h"
#include "gamescreen/LivePuzzle.h"
#include "platform/scene/BoxCollider2D.h"
#include "platform/scene/Physics2D.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "screens/BingoScreenBoardTile.h"
#include "screens/BingoScreenManager.h"
#include "support/Pixels.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::Direction;
using Core::Constants::ScreenState;

TEST(BingoFlow, LetterWordCompletesTheCardAndItsChestsOpenOverTheGame) {
  LivePuzzle puzzle;
  auto& bingo = *puzzle.main->bingoScreenManager;
  // One cell short of the diagonal through the free centre: (0, 0) "animals" is left.
  for (const auto& [row, col] : {std::pair{1, 1}, std::pair{3, 3}, std::pair{4, 4}}) {
    bingo.selectedTile = bingo.tileMap[row][col];
    bingo.SetSelectedBoardTileAsEarned();
  }
  ASSERT_FALSE(puzzle.main->bingoScreenManager->GetIsChestReadyToOpen());
  puzzle.SetWordPuzzle({{"BEAR", 0, 0, Direction::RIGHT}, {"DOG", 0, 2, Direction::RIGHT}});
  // The card hands its letter to the puzzle as the board asks when it builds one.
  puzzle.board->bingoLetter = bingo.GetLetter("animals", 0);
  ASSERT_EQ(puzzle.board->bingoLetter, "B");
  puzzle.board->isBingoWordExists = true;

  puzzle.Drag(0, 0, 3, 0);
  EXPECT_TRUE(bingo.tileMap[0][0]->isEarned);
  EXPECT_TRUE(puzzle.main->retentionManager->GetIsBingo(puzzle.main->retentionManager->GetLangCode()));
  EXPECT_EQ(puzzle.screen->bingoChestsReadyToOpenCount, 1);

  // The game's flow opens the collect view over the puzzle by itself.
  EXPECT_EQ(puzzle.main->navScreenManager->screenState, ScreenState::BINGO);
  EXPECT_TRUE(bingo.isCollect);
  EXPECT_TRUE(puzzle.screen->gameObject().activeSelf()) << "the puzzle stays in view beneath";
  puzzle.harness().StepSeconds(1);
  // The board's tiles are sprites, drawn over the interface unless the overlay lifts it: the
  // view's cover dims a tile, and the Collect button over the board takes the tap.
  const Platform::Vec2 corner = puzzle.harness().ToScreen(puzzle.At(10, 10));
  const Platform::Color underCover = puzzle.harness().PixelAt(corner);
  const Platform::Color cover = bingo.background->GetComponent<Platform::Image>()->color;
  auto* collect = puzzle.harness().Find("CanvasUI/BingoScreen/SafeArea/CompleteElements/CollectButton");
  const auto beneath = Platform::Physics2D::Raycast(puzzle.scene(), puzzle.harness().CentreOf(*collect));
  ASSERT_TRUE(beneath && beneath.gameObject == &puzzle.board->backgroundBC->gameObject()) << "no tile under Collect";
  EXPECT_TRUE(puzzle.harness().Screenshot(PictureFile("screens/bingo-collect-over-game.png")));
  const auto selected = puzzle.SelectedCells();
  puzzle.harness().Tap(puzzle.harness().CentreOf(*collect));
  EXPECT_EQ(puzzle.game.CountEvents("bingo_completed_button_collect"), 1);
  EXPECT_EQ(puzzle.SelectedCells(), selected);
  auto* presents = puzzle.harness().Find("CanvasUI/NavScreen/SafeArea/Header/InfoButtons/Present/Text")->GetComponent<Platform::Text>();
  std::string landed;
  for (const auto& [row, col] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 3}, std::pair{4, 4}}) {
    auto& cell = *bingo.tileMap[row][col];
    puzzle.harness().Tap(puzzle.harness().CentreOf(cell.isFree ? *cell.chestFree : *cell.chestCategory));
    EXPECT_TRUE(cell.isChestOpened) << row << "," << col;
    if (cell.isFree) {
      landed = std::to_string(puzzle.main->retentionManager->GetPresentCount());  // 10 granted at the tap
      EXPECT_NE(presents->text, landed);  // not yet landed
      puzzle.harness().StepSeconds(2.3);
      EXPECT_TRUE(puzzle.harness().Screenshot(PictureFile("screens/bingo-collect-chest-over-game.png")));
    }
    // The header's exit is refused while a chest opens.
    puzzle.main->navScreenManager->OnExitButtonClicked();
    EXPECT_EQ(puzzle.main->navScreenManager->screenState, ScreenState::BINGO);
    puzzle.harness().StepSeconds(3);
    if (cell.isFree) {
      EXPECT_EQ(presents->text, landed);
    }
  }
  EXPECT_FALSE(bingo.GetIsChestReadyToOpen());
  EXPECT_TRUE(bingo.reset->activeSelf());
  ASSERT_TRUE(puzzle.harness().Tap("CanvasUI/BingoScreen/SafeArea/BoardElements/ExitBoardButton"));
  EXPECT_EQ(puzzle.main->navScreenManager->screenState, ScreenState::GAME);
  EXPECT_TRUE(puzzle.screen->gameObject().activeSelf());
  puzzle.harness().StepSeconds(1);
  EXPECT_TRUE(IsColour(underCover, SeenThrough(puzzle.harness().PixelAt(corner), cover)));
}

TEST(BingoFlow, CardOpenedAgainWhileUpStillGoesBackToThePuzzle) {
  LivePuzzle puzzle;
  auto& main = *puzzle.main;
  auto& dialogs = *main.dialogsScreenManager;
  main.retentionManager->SetIsBingo(main.retentionManager->GetLangCode(), true);  // a chest waits: the bar shows
  puzzle.SetWordPuzzle({{"DOG", 0, 0, Direction::RIGHT}});
  puzzle.Drag(0, 0, 2, 0);  // the last word: the win's dialog with the bingo bar
  auto& win = *dialogs.infinitePuzzleWinDialog;
  ASSERT_TRUE(puzzle.harness().StepUntil([&] { return win.isShowing && !win.isTransitioning; }));
  auto* bar = puzzle.harness().Find("CanvasUI/DialogsScreen/SafeArea/BingoButtonBar/Button");
  ASSERT_NE(bar, nullptr);
  const Platform::Vec2 barAt = puzzle.harness().CentreOf(*bar);
  puzzle.harness().Tap(barAt);
  ASSERT_EQ(main.navScreenManager->screenState, ScreenState::BINGO);
  // The card covers the bar, so a second tap there does not reach it; its button is pressed
  // again by hand while the card is up.
  puzzle.harness().Tap(barAt);
  EXPECT_EQ(puzzle.game.CountEvents("bingo_puzzle_end_button_complete"), 1);
  dialogs.bingoButtonBar->OnClick();
  EXPECT_EQ(puzzle.game.CountEvents("bingo_puzzle_end_button_complete"), 2);
  ASSERT_EQ(main.navScreenManager->screenState, ScreenState::BINGO);
  ASSERT_TRUE(puzzle.harness().Tap("CanvasUI/BingoScreen/SafeArea/BoardElements/ExitBoardButton"));
  EXPECT_EQ(main.navScreenManager->screenState, ScreenState::GAME);
  EXPECT_FALSE(main.bingoScreenManager->gameObject().activeSelf());
  EXPECT_TRUE(win.isShowing) << "the dialog is found again as it was";
}

}  // namespace
}  // namespace Tessarine::Tests
