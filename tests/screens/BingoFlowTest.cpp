// The bingo card's whole loop through the real scene: a card one cell short, the puzzle's letter
// word dragged, the collect view over the game, every chest opened with its reward landing on
// the header, and back to the puzzle.
#include <gtest/gtest.h>

#include <string>

#include "gamescreen/LivePuzzle.h"
#include "platform/text/Text.h"
#include "screens/BingoScreenBoardTile.h"
#include "screens/BingoScreenManager.h"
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
  ASSERT_TRUE(puzzle.harness().Tap("CanvasUI/BingoScreen/SafeArea/CompleteElements/CollectButton"));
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
}

}  // namespace
}  // namespace Tessarine::Tests
