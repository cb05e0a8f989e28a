/*
 * Drives a real puzzle board through finds, wrong drags, opponent finds and hints, then reads back
 * the texture, colours, positions and sorting order of the lines laid over the words. A test sets
 * the puzzle first and then calls SetLines with the index of the first colour. A drag's line lives
 * in selectionLine. A find moves it into selectionLineList and steps the colour, while a wrong
 * drag leaves it hidden for reuse. The hint has its own slot, highlightLine. Expected ends come
 * from GetPaddedStartEndPos, whose own arithmetic is checked by the padding test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameBoard.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"

using namespace Tessarine;
using Core::Constants::BoardLineType;
using Core::Constants::Direction;
using Core::Constants::GameMode;
using GameScreen::BoardLine;
using Platform::Color;
using Platform::Vec2;
using Tests::GameBoard;

namespace {

namespace Constants = Core::Constants;

// The look a line of this type takes from the template.
const BoardLine::Look& LookOf(const BoardLine& line, BoardLineType type) {
  // A type that is neither HIGHLIGHT nor HOLLOW falls through to the filled look, so a new type
  // would be compared with that look until it gets a branch here.
  return type == BoardLineType::HIGHLIGHT ? line.soft : type == BoardLineType::HOLLOW ? line.hollow : line.filled;
}

// The line, both caps and their pictures show the type's look in one colour.
void ExpectLook(const BoardLine& line, BoardLineType type, Color color) {
  const auto& look = LookOf(line, type);
  // Without this, a template with no material would still match a line with no texture. The
  // assertion leaves this helper only; the calling test runs on.
  ASSERT_NE(look.material, nullptr);
  EXPECT_EQ(line.line->texture, look.material);
  EXPECT_EQ(line.capStart->sprite, look.capStart);
  EXPECT_EQ(line.capEnd->sprite, look.capEnd);
  EXPECT_EQ(line.line->startColor, color);
  EXPECT_EQ(line.line->endColor, color);
  EXPECT_EQ(line.capStart->color, color);
  EXPECT_EQ(line.capEnd->color, color);
}

// Returns one number for the line and its caps, and checks on the way that all three share it. The
// comparisons below therefore hold for the caps too.
int OrderOf(const BoardLine& line) {
  EXPECT_EQ(line.capStart->sortingOrder, line.line->sortingOrder);
  EXPECT_EQ(line.capEnd->sortingOrder, line.line->sortingOrder);
  return line.line->sortingOrder;
}

// Positions pass through float arithmetic, so each axis is compared within 0.0001 instead of
// exactly.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

}  // namespace

// With five colours, find i takes colour (first + i) % 5. Starting at 3, the third find gives (3 +
// 2) % 5 = 0, and the sixth gives (3 + 5) % 5 = 3, the first colour again. A match passes no index
// and expects red for all six.
TEST(BoardLines, FindsTakeTheColoursInTurnFromTheFirstAndTheSixthRepeatsIt) {
  const auto& colors = Constants::BOARD_SELECTION_LINE_COLOR_ARRAY;
  struct Case {
    const char* name;
    GameMode mode;
    std::optional<int> firstColorIndex;
    std::vector<Color> expected;
  };
  const Case cases[] = {
      {"from green", GameMode::INFINITE, 0, {colors[0], colors[1], colors[2], colors[3], colors[4], colors[0]}},
      {"from red, round the end", GameMode::PROGRESSION, 3,
       {colors[3], colors[4], colors[0], colors[1], colors[2], colors[3]}},
      {"a match: red throughout, nothing drawn", GameMode::MULTIPLAYER, std::nullopt,
       std::vector<Color>(6, Constants::COLOR_RED)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new board for each case keeps the line list and the colour position from carrying over.
    GameBoard g;
    ASSERT_TRUE(g.SetPuzzle("animals", 11, 11, 10));
    g.screen->mode = c.mode;
    g.SetLines(c.firstColorIndex);
    const auto& items = g.board->bank->itemList;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      g.Find(*items[i]);
      // The find must have added exactly one line. The assertion also guards the indexing by i
      // below.
      ASSERT_EQ(g.lines->selectionLineList.size(), i + 1);
      // A found line has left the drag's slot, so a later drag cannot move or recolour it.
      EXPECT_EQ(g.lines->selectionLine.Get(), nullptr);
      ExpectLook(*g.lines->selectionLineList[i], BoardLineType::FILLED, c.expected[i]);
    }
    // Later lines lie on top.
    for (size_t i = 1; i < c.expected.size(); ++i)
      EXPECT_GT(OrderOf(*g.lines->selectionLineList[i]), OrderOf(*g.lines->selectionLineList[i - 1]));
    // Item 7 is not among the six found. With this hint and the drag opened next, Clear faces all
    // three kinds of line at once: found, hint and selection.
    g.Hint(*items[7]);
    g.lines->OnStartSelection(g.TilePos(0, 0));
    g.lines->Clear();
    // The clock runs before the children are counted, because a destroyed line may stay attached
    // until the frame has been processed.
    g.StepSeconds(0.1);
    EXPECT_EQ(g.lines->gameObject().childCount(), 0);
    EXPECT_TRUE(g.lines->selectionLineList.empty());
  }
}

// Follows one line object through a wrong drag, a new drag and a find, comparing its address to
// tell reuse from a replacement that looks alike.
TEST(BoardLines, WrongDragHidesItsLineAndTheNextDragReusesItInItsColour) {
  GameBoard g;
  ASSERT_TRUE(g.SetPuzzle("animals", 11, 11, 10));
  g.SetLines(2);
  const auto& items = g.board->bank->itemList;
  const Color first = Constants::BOARD_SELECTION_LINE_COLOR_ARRAY[2];
  // The false makes this a drag that finds nothing, so the line is hidden and the colour stays at
  // index 2.
  g.Drag(*items[0], false);
  BoardLine* line = g.lines->selectionLine.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->gameObject().activeSelf());
  EXPECT_TRUE(g.lines->selectionLineList.empty());
  // The next drag: the same line, shown again over its first tile, still in the first colour.
  g.lines->OnStartSelection(g.TilePos(items[1]->startCol, items[1]->startRow));
  EXPECT_EQ(g.lines->selectionLine.Get(), line);
  EXPECT_TRUE(line->gameObject().activeSelf());
  // Both ends sit on the tile's centre, without padding: a drag that has just started has no
  // direction to pad along.
  ExpectNear(line->line->GetPosition(0).xy(), g.TilePos(items[1]->startCol, items[1]->startRow));
  ExpectNear(line->line->GetPosition(1).xy(), g.TilePos(items[1]->startCol, items[1]->startRow));
  // One child in all shows that no second line was made beside the hidden one.
  EXPECT_EQ(g.lines->gameObject().childCount(), 1);
  g.Find(*items[1]);
  ASSERT_EQ(g.lines->selectionLineList.size(), 1u);
  EXPECT_EQ(g.lines->selectionLineList[0].Get(), line);
  ExpectLook(*line, BoardLineType::FILLED, first);
  // Only the find moves the colour on.
  g.lines->OnStartSelection(g.TilePos(0, 0));
  // The old line now belongs to the found list, so this drag needs another one. One find since
  // index 2 gives colour 3.
  ASSERT_NE(g.lines->selectionLine.Get(), line);
  ExpectLook(*g.lines->selectionLine, BoardLineType::FILLED, Constants::BOARD_SELECTION_LINE_COLOR_ARRAY[3]);
}

// The order expected from bottom to top is plates, first find, second find, opponent's line, the
// drag in progress, then letters or pictures. It is checked on a word board and on an emoji board,
// which differ in line type and in how a tile draws its face.
TEST(BoardLines, OpponentLineLiesBetweenEarlierLinesAndTheDragAllAboveThePlatesAndBelowTheLetters) {
  struct Case {
    const char* category;
    int cols, rows, count;
    BoardLineType type;
  };
  for (const Case& c : {Case{"animals", 11, 11, 10, BoardLineType::FILLED},
                        Case{"animalemojis", 5, 5, 6, BoardLineType::HOLLOW}}) {
    SCOPED_TRACE(c.category);
    GameBoard g;
    ASSERT_TRUE(g.SetPuzzle(c.category, c.cols, c.rows, c.count));
    g.SetLines(0);
    const auto& items = g.board->bank->itemList;
    // Items 0 and 1 are found, 2 is dragged and 3 goes to the opponent, so four are needed.
    ASSERT_GE(items.size(), 4u);
    g.Find(*items[0]);
    g.Find(*items[1]);
    g.lines->OnStartSelection(g.TilePos(items[2]->startCol, items[2]->startRow));
    g.lines->OnUpdateSelection(g.TilePos(items[2]->startCol, items[2]->startRow),
                               g.TilePos(items[2]->endCol, items[2]->endRow), items[2]->direction);
    g.lines->OnOpponentFoundWord(g.TilePos(items[3]->startCol, items[3]->startRow),
                                 g.TilePos(items[3]->endCol, items[3]->endRow), items[3]->direction);
    ASSERT_EQ(g.lines->selectionLineList.size(), 3u);
    const BoardLine& opponent = *g.lines->selectionLineList[2];
    ExpectLook(opponent, c.type, Constants::COLOR_BLUE);
    // Read after the opponent's find: the drag began before that line existed and must still end
    // up above it.
    const int drag = OrderOf(*g.lines->selectionLine);
    EXPECT_GT(OrderOf(opponent), OrderOf(*g.lines->selectionLineList[1]));
    EXPECT_GT(drag, OrderOf(opponent));
    // Its ends are padded like the player's.
    Vec2 paddedStart, paddedEnd;
    g.lines->GetPaddedStartEndPos(g.TilePos(items[3]->startCol, items[3]->startRow),
                                  g.TilePos(items[3]->endCol, items[3]->endRow), items[3]->direction, paddedStart,
                                  paddedEnd);
    ExpectNear(opponent.line->GetPosition(0).xy(), paddedStart);
    ExpectNear(opponent.line->GetPosition(1).xy(), paddedEnd);
    // The drag keeps its colour: the opponent's find does not move it on.
    ExpectLook(*g.lines->selectionLine, c.type, Constants::BOARD_SELECTION_LINE_COLOR_ARRAY[2]);

    // Every line lies over the tiles' plates and under their letters or pictures.
    const auto* tile = g.Tile(0, 0);
    const int plate = tile->gameObject().GetComponent<Platform::SpriteRenderer>()->sortingOrder;
    const auto* face = tile->gameObject().GetChild(0);
    // A letter is drawn through a Canvas and an emoji through a SpriteRenderer, so the top order
    // comes from whichever the tile's first child has.
    const int top = face->GetComponent<Platform::Canvas>() ? face->GetComponent<Platform::Canvas>()->sortingOrder
                                                           : face->GetComponent<Platform::SpriteRenderer>()->sortingOrder;
    for (const auto& line : g.lines->selectionLineList) {
      EXPECT_GT(OrderOf(*line), plate);
      EXPECT_LT(OrderOf(*line), top);
    }
    EXPECT_LT(drag, top);
  }
}

TEST(BoardLines, PaddingWidthAndCapsPerDirectionOnWordsAndEmoji) {
  // The ends move outwards by a along every axis the word runs on (board y up); the caps turn
  // to the line's angle.
  struct Row {
    Direction direction;
    // Y grows upwards here, so UP is +1. For UP_LEFT, {-1, 1}, the start moves by (+a, -a) and the
    // end by (-a, +a).
    Vec2 step;  // the direction in board units, and the signs of the end's padding
    float degrees;
  };
  const Row rows[] = {
      {Direction::UP, {0, 1}, 90},         {Direction::DOWN, {0, -1}, -90},
      {Direction::LEFT, {-1, 0}, 180},     {Direction::RIGHT, {1, 0}, 0},
      {Direction::UP_RIGHT, {1, 1}, 45},   {Direction::UP_LEFT, {-1, 1}, 135},
      {Direction::DOWN_RIGHT, {1, -1}, -45}, {Direction::DOWN_LEFT, {-1, -1}, -135},
      {Direction::NONE, {0, 0}, 0},
  };
  struct Kind {
    const char* category;
    int cols, rows, count;
    float multiplier;  // of the line's width and padding against the tile scale
    BoardLineType type;
  };
  for (const Kind& k : {Kind{"animals", 11, 11, 10, 0.8f, BoardLineType::FILLED},
                        Kind{"animalemojis", 5, 5, 6, 0.4f, BoardLineType::HOLLOW}}) {
    SCOPED_TRACE(k.category);
    GameBoard g;
    ASSERT_TRUE(g.SetPuzzle(k.category, k.cols, k.rows, k.count));
    g.SetLines(1);
    const float t = g.board->tileScale;
    // On the word board a = t * 0.25 * 0.8 = 0.2t, the width is 1.52t and the caps scale to 0.8t.
    // The emoji board halves these to 0.1t, 0.76t and 0.4t. A diagonal gets the full a on both
    // axes, so it grows by more than a along its own length.
    const float a = t * 0.25f * k.multiplier;
    EXPECT_FLOAT_EQ(g.lines->lineWidth, t * 1.9f * k.multiplier);
    EXPECT_FLOAT_EQ(g.lines->capScale, t * k.multiplier);
    for (const Row& r : rows) {
      SCOPED_TRACE(static_cast<int>(r.direction));
      // An arbitrary point instead of a tile's centre: the expected ends keep its offset, so
      // padding must not snap to the grid.
      const Vec2 start{0.4f, -1.2f};
      const Vec2 end = start + r.step * (3 * g.board->tileSize);
      Vec2 paddedStart, paddedEnd;
      g.lines->GetPaddedStartEndPos(start, end, r.direction, paddedStart, paddedEnd);
      ExpectNear(paddedStart, start - r.step * a);
      ExpectNear(paddedEnd, end + r.step * a);

      g.lines->OnStartSelection(start);
      g.lines->OnUpdateSelection(start, end, r.direction);
      const BoardLine& line = *g.lines->selectionLine;
      ExpectLook(line, k.type, Constants::BOARD_SELECTION_LINE_COLOR_ARRAY[1]);
      EXPECT_FLOAT_EQ(line.line->startWidth, g.lines->lineWidth);
      EXPECT_FLOAT_EQ(line.line->endWidth, g.lines->lineWidth);
      ExpectNear(line.line->GetPosition(0).xy(), paddedStart);
      ExpectNear(line.line->GetPosition(1).xy(), paddedEnd);
      ExpectNear(line.capStart->transform().localPosition.xy(), paddedStart);
      ExpectNear(line.capEnd->transform().localPosition.xy(), paddedEnd);
      for (const auto* cap : {line.capStart, line.capEnd}) {
        EXPECT_NEAR(cap->transform().localRotationZ, r.degrees, 1e-3f);
        EXPECT_FLOAT_EQ(cap->transform().localScale.x, g.lines->capScale);
        EXPECT_FLOAT_EQ(cap->transform().localScale.y, g.lines->capScale);
      }
      // Ending as a wrong drag finds nothing, which keeps the colour at index 1 for all nine
      // directions.
      g.lines->OnEndSelection(false);
    }
  }
}

// A hint drops the line left hidden by a wrong drag instead of reusing it, and is drawn with a
// look and colour of its own.
TEST(BoardLines, HintReplacesTheHiddenSelectionLineAndPulsesOnItsOwnAlpha) {
  GameBoard g;
  ASSERT_TRUE(g.SetPuzzle("animals", 11, 11, 10));
  g.SetLines(0);
  const auto& items = g.board->bank->itemList;
  g.Find(*items[0]);
  g.Drag(*items[1], false);
  // A Ref tests false once its object is destroyed, which is how the check after the step tells
  // destruction from hiding.
  Platform::Ref<BoardLine> hidden = g.lines->selectionLine;
  ASSERT_TRUE(hidden);
  g.Hint(*items[2]);
  EXPECT_EQ(g.lines->selectionLine.Get(), nullptr);
  ASSERT_TRUE(g.lines->highlightLine);
  const BoardLine& hint = *g.lines->highlightLine;
  ExpectLook(hint, BoardLineType::HIGHLIGHT, Constants::BOARD_HIGHLIGHT_LINE_COLOR);
  EXPECT_GT(OrderOf(hint), OrderOf(*g.lines->selectionLineList[0]));
  Vec2 paddedStart, paddedEnd;
  g.lines->GetPaddedStartEndPos(g.TilePos(items[2]->startCol, items[2]->startRow),
                                g.TilePos(items[2]->endCol, items[2]->endRow), items[2]->direction, paddedStart,
                                paddedEnd);
  ExpectNear(hint.line->GetPosition(0).xy(), paddedStart);
  ExpectNear(hint.line->GetPosition(1).xy(), paddedEnd);
  g.StepSeconds(0.05);
  EXPECT_FALSE(hidden);  // destroyed, not merely left hidden

  // Down to 0.6 in 0.8 s and back, over and over; the found line beside it stays whole.
  const BoardLine& found = *g.lines->selectionLineList[0];
  // The 0.05 s stepped above counts too: 0.05 + 0.75 = 0.8 s is the low point, 1.6 s is back at
  // 1.0 and 2.4 s is low again. The tolerance of 0.02 covers the frame steps.
  for (const auto& [seconds, alpha] : {std::pair{0.75, 0.6f}, {0.8, 1.0f}, {0.8, 0.6f}}) {
    g.StepSeconds(seconds);
    EXPECT_NEAR(hint.line->startColor.a, alpha, 0.02f);
    EXPECT_NEAR(hint.line->endColor.a, alpha, 0.02f);
    EXPECT_NEAR(hint.capStart->color.a, alpha, 0.02f);
    EXPECT_NEAR(hint.capEnd->color.a, alpha, 0.02f);
    EXPECT_EQ(found.line->startColor.a, 1.0f);
    EXPECT_EQ(found.capEnd->color.a, 1.0f);
  }

  // Its word found: the hint goes, and the next drag makes a new line on top.
  Platform::Ref<BoardLine> hintRef = g.lines->highlightLine;
  g.lines->ClearHighlightLine();
  EXPECT_EQ(g.lines->highlightLine.Get(), nullptr);
  g.StepSeconds(0.05);
  EXPECT_FALSE(hintRef);
  g.lines->OnStartSelection(g.TilePos(0, 0));
  // Only the one find moved the colour on, from 0 to 1. The wrong drag and the hint did not.
  ExpectLook(*g.lines->selectionLine, BoardLineType::FILLED, Constants::BOARD_SELECTION_LINE_COLOR_ARRAY[1]);
}
