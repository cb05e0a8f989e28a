#include <gtest/gtest.h>

#include "GameBoard.h"
#include "platform/render/LineRenderer.h"

using namespace Tessarine;
using Tests::GameBoard;

namespace {

// The colour on screen half-way between an item's first two tiles: over the plates' gap, so
// the line's own colour where a line lies over the word.
Platform::Color ColourBetweenFirstTwoTiles(GameBoard& g, const GameScreen::BankItem& item) {
  const auto [dc, dr] = GameScreen::DirectionStep(item.direction);
  const auto a = g.Tile(item.startCol, item.startRow)->GetWorldPos();
  const auto b = g.Tile(item.startCol + dc, item.startRow + dr)->GetWorldPos();
  return g.game.harness().PixelAt(g.game.harness().ToScreen((a + b) * 0.5f));
}

void ExpectColour(Platform::Color actual, Platform::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 0.05f);
  EXPECT_NEAR(actual.g, expected.g, 0.05f);
  EXPECT_NEAR(actual.b, expected.b, 0.05f);
}

}  // namespace

// Found words with white letters on their lines, caps at both ends: in light and dark mode
// with the hint line, and the hollow lines of an emoji board.
TEST(BoardPictures, FoundWordsShowOnTheirLines) {
  struct Case {
    const char* picture;
    const char* category;
    int cols, rows, count;
    bool isDarkMode;
    int firstColorIndex;
    size_t finds;
    bool isHinted;  // the item after the finds
  };
  const Case cases[] = {
      {"gamescreen-found-words-hint.png", "animals", 11, 11, 10, false, 0, 5, true},
      {"gamescreen-dark-mode.png", "animals", 11, 11, 10, true, 2, 3, true},
      {"gamescreen-emoji-hollow-lines.png", "animalemojis", 5, 5, 6, false, 1, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    GameBoard g;
    ASSERT_TRUE(g.SetPuzzle(c.category, c.cols, c.rows, c.count));
    g.ShowBoard(c.isDarkMode);
    g.SetLines(c.firstColorIndex);
    const auto& items = g.board->bank->itemList;
    ASSERT_GT(items.size(), c.finds);
    for (size_t i = 0; i < c.finds; ++i) g.Find(*items[i]);
    if (c.isHinted) g.Hint(*items[c.finds]);
    EXPECT_TRUE(g.Picture(c.picture));
    // A hollow line leaves the plates between the tiles in view.
    if (g.lines->selectionLineType == Core::Constants::BoardLineType::FILLED)
      ExpectColour(ColourBetweenFirstTwoTiles(g, *items[0]),
                   Core::Constants::BOARD_SELECTION_LINE_COLOR_ARRAY[static_cast<size_t>(c.firstColorIndex)]);
    if (c.isHinted) ExpectColour(ColourBetweenFirstTwoTiles(g, *items[c.finds]), Core::Constants::BOARD_HIGHLIGHT_LINE_COLOR);
  }
}

TEST(BoardPictures, PresentAndHighlighterInFlight) {
  GameBoard g;
  ASSERT_TRUE(g.SetPuzzle("animals", 11, 11, 10));
  g.ShowBoard(false);
  g.screen->highlighter->gameObject().SetActive(true);  // as a puzzle outside a match shows it
  g.screen->highlighter->UpdateCountText();
  g.screen->present->UpdateCountText();
  const auto& items = g.board->bank->itemList;
  auto find = [&](const GameScreen::BankItem& item) {
    g.Find(item);
    g.popup->OnCorrectSelection(item.valueString, g.lines->selectionLineList.back()->line->startColor);
    return g.Tile(item.endCol, item.endRow)->GetWorldPos();
  };
  g.popup->CreatePresent(find(*items[0]));
  g.StepSeconds(0.3);
  g.popup->CreateHighlighter(find(*items[1]));
  g.StepSeconds(0.5);
  EXPECT_TRUE(g.Picture("gamescreen-rewards-in-flight.png"));
}
