#include "gamescreen/BoardLines.h"

#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;

void BoardLines::Init(Board* board_) {
  board = board_;
  gameScreenManager = board ? board->gameScreenManager : nullptr;
}

void BoardLines::Set(Constants::CategoryItemType categoryItemType) {
  const bool isMatch = gameScreenManager && gameScreenManager->mode == Constants::GameMode::MULTIPLAYER;
  if (isMatch) {
    selectionLineColor = Constants::COLOR_RED;
  } else {
    auto* random = scene().Service<Platform::Random>();
    const int count = static_cast<int>(Constants::BOARD_SELECTION_LINE_COLOR_ARRAY.size());
    selectionLineColorIndex = random ? random->Range(0, count) : 0;
    selectionLineColor = Constants::BOARD_SELECTION_LINE_COLOR_ARRAY[static_cast<size_t>(selectionLineColorIndex)];
  }
  selectionLine = nullptr;
  selectionLineList.clear();
  highlightLine = nullptr;
  lineSortOrderIndex = 0;
  const bool isWords = categoryItemType == Constants::CategoryItemType::WORDS;
  lineScaleMultiplier = isWords ? 0.8f : 0.4f;
  selectionLineType = isWords ? Constants::BoardLineType::FILLED : Constants::BoardLineType::HOLLOW;
  const float tileScale = board ? board->tileScale : 1.0f;
  lineWidth = tileScale * Constants::BOARD_LINE_BASE_WIDTH * lineScaleMultiplier;
  capScale = tileScale * lineScaleMultiplier;
}

void BoardLines::Clear() {
  DestroyLine(selectionLine);
  for (auto& line : selectionLineList) DestroyLine(line);
  selectionLineList.clear();
  DestroyLine(highlightLine);
}

void BoardLines::ClearHighlightLine() { DestroyLine(highlightLine); }

// The lines themselves are not drawn yet: the board calls these already.
void BoardLines::OnStartSelection(Platform::Vec2) {}
void BoardLines::OnUpdateSelection(Platform::Vec2, Platform::Vec2, Constants::Direction) {}
void BoardLines::OnEndSelection(bool) {}
void BoardLines::SetHighlightLine(Platform::Vec2, Platform::Vec2, Constants::Direction) {}
void BoardLines::OnOpponentFoundWord(Platform::Vec2, Platform::Vec2, Constants::Direction) {}

void BoardLines::DestroyLine(Platform::Ref<BoardLine>& line) {
  if (auto* l = line.Get()) scene().Destroy(&l->gameObject());
  line = nullptr;
}

}  // namespace Tessarine::GameScreen
