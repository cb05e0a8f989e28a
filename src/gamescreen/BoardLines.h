#pragma once
// The line layer of the board (its child "Lines"): the player's selection line, the lines of
// found words and the hint line, with the colour and width of the current puzzle.
#include <vector>

#include "core/Constants.h"
#include "gamescreen/ObjectTemplate.h"
#include "platform/motion/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace Tessarine::Platform {
class LineRenderer;
class SpriteRenderer;
}  // namespace Tessarine::Platform

namespace Tessarine::GameScreen {

class Board;
class BoardLines;
class GameScreenManager;

// One line with end caps across tiles.
class BoardLine : public Platform::Component {
 public:
  // The look of one kind of line: the line's material and its two end caps.
  struct Look {
    Platform::TexturePtr material;
    Platform::SpritePtr capStart, capEnd;
  };

  // The default template: "Line" with plain colour and "CapStart", "CapEnd" without pictures.
  static Platform::GameObject* Build(Platform::GameObject* parent);

  // Takes the look of its type (HIGHLIGHT soft, HOLLOW hollow, FILLED filled), the layer's
  // width and cap scale, the colour, and the layer's next drawing order.
  void Init(BoardLines* boardLines, Core::Constants::BoardLineType type, Platform::Color color);
  // Spans the line between two board-local points, the caps turned along it.
  void UpdateStartEndPos(Platform::Vec2 startPos, Platform::Vec2 endPos);
  // The drawing order of the line and both caps, counted from the template's; later lines
  // lie on top.
  void UpdateDisplaySortOrder(int orderIndex);
  // The hint's pulse: the line and its caps fade to 0.6 and back, over and over.
  void PlayHighlightAnim();
  // The alpha the line and both caps show.
  float GetAlpha() const;

  BoardLines* boardLines = nullptr;
  Platform::LineRenderer* line = nullptr;
  Platform::SpriteRenderer* capStart = nullptr;
  Platform::SpriteRenderer* capEnd = nullptr;
  Platform::Tween highlightSeq;
  // Set in the scene, one per line type.
  Look filled, hollow, soft;
  // The drawing order of a line of order 0: the template's, above the tiles' plates and
  // below their letters.
  int baseSortingOrder = 0;

 private:
  void FindParts();
  void SetAlpha(float alpha);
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
  // The ends of a line over the tiles at startPos and endPos, pushed outwards along the
  // axes the word runs on so that the caps reach past the end letters.
  void GetPaddedStartEndPos(Platform::Vec2 startPos, Platform::Vec2 endPos, Core::Constants::Direction direction,
                            Platform::Vec2& paddedStartPos, Platform::Vec2& paddedEndPos) const;

  // The line to copy.
  ObjectTemplate lineTemplate = &BoardLine::Build;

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
  BoardLine* CreateLine(Core::Constants::BoardLineType type, Platform::Color color);
  void DestroyLine(Platform::Ref<BoardLine>& line);
};

}  // namespace Tessarine::GameScreen
