/*
 * Checks the board's colours in light and dark mode at three levels: one letter tile taken through
 * sequences of state changes, a whole board with its background, and the pixels and plate sprites
 * of the game's own board. The first two tests use GameScreenRig with a small word list and read
 * colours from the objects. The last uses GameBoard and reads the screen, so it needs a stepped
 * frame before it samples.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameBoard.h"
#include "GameScreenRig.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"

using namespace Tessarine;
using Platform::Color;
using Tests::GameScreenRig;

namespace {

namespace Constants = Core::Constants;
// The three colours a letter can take here: selected, unselected in light mode, and unselected in
// dark mode.
const Color kWhite = Constants::BOARD_TILE_COLOR_SELECTED;
const Color kBlack = Constants::BOARD_TILE_COLOR_NOT_SELECTED;
const Color kGrey = Constants::BOARD_TILE_COLOR_NOT_SELECTED_DARK_MODE;

}  // namespace

// White wins while a tile is selected, frozen by a found word or flagged as a bingo tile.
// Otherwise the mode decides, grey for dark and black for light. Mode changes made while a tile is
// white must still be remembered, as the steps that end in grey show.
TEST(BoardLook, LetterColourFollowsSelectionBingoAndDarkMode) {
  using Tile = GameScreen::BoardTileLetter;
  struct Step {
    const char* what;
    std::function<void(Tile&)> act;
    Color expected;
  };
  // The returned function runs later, in the loop over the steps, so it copies the arguments;
  // references to them would dangle by then.
  const auto select = [](bool on, bool permanent) { return [=](Tile& t) { t.SetIsSelected(on, permanent); }; };
  const auto dark = [](bool on) { return [=](Tile& t) { t.OnUpdateIsDarkMode(on); }; };
  const auto bingo = [](bool on) { return [=](Tile& t) { t.SetIsUseSelectedColorForNot(on); }; };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a drag over the tile and off it",
       {{"selected", select(true, false), kWhite}, {"unselected", select(false, false), kBlack}}},
      {"a found word's tile is frozen selected",
       {{"selected", select(true, false), kWhite},
        {"found", select(true, true), kWhite},
        {"the drag unselected", select(false, false), kWhite},
        {"dark mode", dark(true), kWhite},
        {"no longer a bingo tile", bingo(false), kWhite}}},
      {"a bingo tile is white until its word is found elsewhere",
       {{"bingo", bingo(true), kWhite},
        {"dark mode", dark(true), kWhite},
        {"the bingo word found without it", bingo(false), kGrey},
        {"light mode", dark(false), kBlack}}},
      {"dark mode in the middle of a drag",
       {{"selected", select(true, false), kWhite},
        {"dark mode", dark(true), kWhite},
        {"unselected", select(false, false), kGrey},
        {"light mode", dark(false), kBlack}}},
  };
  GameScreenRig rig;
  rig.words["ANIMALS"] = {"DOG", "CAT", "OWL"};
  ASSERT_TRUE(rig.SetWordPuzzle(11, 11, 3));
  int col = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case takes the next tile of the first row. A frozen tile stays white, so sharing one
    // would spoil the cases after it.
    auto* tile = dynamic_cast<Tile*>(rig.board->tileMap[0][static_cast<size_t>(col++)]);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->letterText->color, kBlack);
    for (const auto& step : c.steps) {
      SCOPED_TRACE(step.what);
      step.act(*tile);
      EXPECT_EQ(tile->letterText->color, step.expected);
    }
  }
}

TEST(BoardLook, DarkModeRecoloursTheBackgroundKeepingItsAlphaAndEveryUnselectedLetter) {
  GameScreenRig rig;
  rig.words["ANIMALS"] = {"DOG", "CAT", "OWL", "ZEBRA"};
  // Set before the puzzle is made, so that the Z of ZEBRA becomes a bingo tile while the board is
  // built.
  rig.board->bingoLetter = "Z";
  ASSERT_TRUE(rig.SetWordPuzzle(11, 11, 4));
  auto* board = rig.board;
  auto* found = dynamic_cast<GameScreen::BoardTileLetter*>(board->tileMap[5][5]);
  found->SetIsSelected(true, true);
  board->SetBackgroundOpaque(false);
  board->OnUpdateIsDarkMode(true);
  const Color darkGrey = Color::FromBytes(28, 28, 28);
  // Colour and opacity change separately: going dark keeps the 0.8 alpha, and turning opaque
  // afterwards keeps the grey.
  EXPECT_EQ(board->backgroundSR->color, darkGrey.WithAlpha(0.8f));
  board->SetBackgroundOpaque(true);
  EXPECT_EQ(board->backgroundSR->color, darkGrey);
  for (const auto& row : board->tileMap)
    for (auto* tile : row) {
      auto* letter = dynamic_cast<GameScreen::BoardTileLetter*>(tile);
      const bool isWhite = letter == found || letter->isUseSelectedColorForNot;
      EXPECT_EQ(letter->letterText->color, isWhite ? kWhite : kGrey) << letter->col << "," << letter->row;
    }
  // Proves the loop above met at least one bingo tile; otherwise that exception would have gone
  // untested.
  EXPECT_FALSE(board->bingoTileList.empty());
  board->SetBackgroundOpaque(false);
  board->OnUpdateIsDarkMode(false);
  EXPECT_EQ(board->backgroundSR->color, Color::White().WithAlpha(0.8f));
}

// On the game's own board: the dark board is (28, 28, 28) on screen, its letter tiles take
// their dark plates and an emoji tile keeps its look.
TEST(BoardLook, DarkBoardShowsItsGreyAndDarkPlatesOnScreen) {
  for (const char* category : {"animals", "animalemojis"}) {
    SCOPED_TRACE(category);
    Tests::GameBoard g;
    const bool isWords = std::string(category) == "animals";
    ASSERT_TRUE(isWords ? g.SetPuzzle(category, 11, 11, 10) : g.SetPuzzle(category, 5, 5, 6));
    auto* plate = g.Tile(0, 0)->gameObject().GetComponent<Platform::SpriteRenderer>();
    // Kept from before the switch to dark, as the reference for both the changed and the unchanged
    // plate.
    const Platform::SpritePtr light = plate->sprite;
    ASSERT_NE(light, nullptr);
    g.ShowBoard(true);
    if (isWords) {
      EXPECT_NE(plate->sprite, light);
    } else {
      EXPECT_EQ(plate->sprite, light);
    }
    // The bank is hidden so that it cannot be drawn over the sampled point; the step then renders
    // the frame that is read.
    g.board->bank->gameObject().SetActive(false);
    g.game.harness().Step();
    // A point of the board's margin, beside the tiles half-way up.
    const auto& b = *g.board;
    // The point lies past the tiles' right edge by 1% of their width: with a width of 4 and a half
    // width of 2, x is 2.04. It is converted from board to world to screen coordinates.
    const Platform::Vec3 margin = b.transform().TransformPoint({b.tilesHalfWidth + 0.01f * b.tilesWidth, 0, 0});
    const Color c = g.game.harness().PixelAt(g.game.harness().ToScreen(margin.xy()));
    // Channels are scaled to 0-255, and 1.5 leaves room for one step of rounding.
    EXPECT_NEAR(c.r * 255, 28, 1.5f);
    EXPECT_NEAR(c.g * 255, 28, 1.5f);
    EXPECT_NEAR(c.b * 255, 28, 1.5f);
    g.board->OnUpdateIsDarkMode(false);
    EXPECT_EQ(plate->sprite, light);
  }
}
