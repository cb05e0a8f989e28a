#pragma once
// The line layer of the board (its child "Lines"): the player's selection line, the lines of
// found words and the hint line, with the colour and width of the current puzzle.
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace Tessarine::GameScreen {

class Board;
class BoardLines;
class GameScreenManager;

// One line with end caps across tiles.
class BoardLine : public Platform::Component {
 public:
  BoardLines* boardLines = nullptr;
};

class BoardLines : public Platform::Component {
 public:
  // Keeps the board and its game screen.
  void Init(Board* board);
  // Prepares the lines of a new puzzle: the player's first colour, the kind and width of lines.
  void Set(Core::Constants::CategoryItemType categoryItemType);
  // Removes every line.
  void Clear();
  // A drag began at a tile (board-local position): the selection line, made or reused.
  void OnStartSelection(Platform::Vec2 startPos);
  // The drag's snapped ends moved: the selection line spans them, padded.
  void OnUpdateSelection(Platform::Vec2 startPos, Platform::Vec2 endPos, Core::Constants::Direction direction);
  // The drag ended: a found word keeps its line, a wrong one hides it for reuse.
  void OnEndSelection(bool isFoundItem);
  // Shows the hint line over a word, pulsing.
  void SetHighlightLine(Platform::Vec2 startPos, Platform::Vec2 endPos, Core::Constants::Direction direction);
  // Removes the hint line.
  void ClearHighlightLine();
  // The other player's find: a blue line below the player's drag.
  void OnOpponentFoundWord(Platform::Vec2 startPos, Platform::Vec2 endPos, Core::Constants::Direction direction);

  Board* board = nullptr;
  GameScreenManager* gameScreenManager = nullptr;
  Platform::Ref<BoardLine> selectionLine;
  std::vector<Platform::Ref<BoardLine>> selectionLineList;
  int selectionLineColorIndex = 0;
  Platform::Color selectionLineColor;
  Platform::Ref<BoardLine> highlightLine;
  int lineSortOrderIndex = 0;
  float lineScaleMultiplier = 0.8f;
  Core::Constants::BoardLineType selectionLineType = Core::Constants::BoardLineType::FILLED;
  float lineWidth = 0;
  float capScale = 0;

 private:
  void DestroyLine(Platform::Ref<BoardLine>& line);
};

}  // namespace Tessarine::GameScreen
