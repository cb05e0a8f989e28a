/*
 * Draws the strokes over the board: the player's current drag, the words already found by either
 * side, and a pulsing hint. Each stroke is a stretched line with a cap sprite at both ends, copied
 * from a template and styled on creation. Init supplies the board, and Set must follow before any
 * stroke is made, because it fixes the colour, type, width and cap scale that new strokes read. A
 * drag then runs through start, update and end; a hit moves its stroke to the list of kept ones, a
 * miss hides it for reuse. One shared, rising sort index puts later strokes above earlier ones.
 */
#include "gamescreen/BoardLines.h"

#include <cmath>

#include "gamescreen/Board.h"
#include "gamescreen/BoardGenerator.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;
using Constants::BoardLineType;

namespace {
constexpr float kHighlightAlpha = 0.6f;
constexpr float kHighlightHalfPeriod = 0.8f;
// An even number of yoyo loops finishes on the alpha the pulse began with; one full pulse takes
// two loops.
constexpr int kHighlightLoops = 99998;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979323846f;
}  // namespace

// ---- BoardLine

Platform::GameObject* BoardLine::Build(Platform::GameObject* parent) {
  auto& scene = parent->scene();
  auto* object = scene.CreateObject("BoardLine", parent);
  // Points are local to the line object, as the caps' positions are, so the three parts stay
  // together when the parent moves or scales.
  scene.CreateObject("Line", object)->AddComponent<Platform::LineRenderer>()->useWorldSpace = false;
  scene.CreateObject("CapStart", object)->AddComponent<Platform::SpriteRenderer>();
  scene.CreateObject("CapEnd", object)->AddComponent<Platform::SpriteRenderer>();
  object->AddComponent<BoardLine>();
  return object;
}

void BoardLine::FindParts() {
  // Returning early matters beyond saving lookups: UpdateDisplaySortOrder overwrites the line's
  // sortingOrder, and reading it again as the base would add the index twice.
  if (line || capStart || capEnd) return;
  auto find = [this]<typename T>(const char* name, T*& out) {
    auto* child = gameObject().FindChild(name);
    out = child ? child->GetComponent<T>() : nullptr;
  };
  find("Line", line);
  find("CapStart", capStart);
  find("CapEnd", capEnd);
  // The template's order is where the layer lies among the board's parts.
  if (line) baseSortingOrder = line->sortingOrder;
}

void BoardLine::Init(BoardLines* boardLines_, BoardLineType type, Platform::Color color) {
  boardLines = boardLines_;
  FindParts();
  // Types other than HIGHLIGHT and HOLLOW take the filled look.
  const Look& look = type == BoardLineType::HIGHLIGHT ? soft : type == BoardLineType::HOLLOW ? hollow : filled;
  const float width = boardLines ? boardLines->lineWidth : 0;
  const float capScale = boardLines ? boardLines->capScale : 0;
  if (line) {
    line->texture = look.material;
    line->SetWidth(width);
    line->SetColors(color, color);
    line->SetPositionCount(2);
  }
  auto setCap = [&](Platform::SpriteRenderer* cap, const Platform::SpritePtr& sprite) {
    if (!cap) return;
    cap->sprite = sprite;
    cap->color = color;
    cap->transform().localScale = {capScale, capScale, 1};
  };
  setCap(capStart, look.capStart);
  setCap(capEnd, look.capEnd);
  UpdateDisplaySortOrder(boardLines ? boardLines->lineSortOrderIndex : 0);
  // A pulse left running would go on writing alpha over the colour just set.
  highlightSeq.Kill();
}

void BoardLine::UpdateStartEndPos(Platform::Vec2 startPos, Platform::Vec2 endPos) {
  if (line) {
    line->SetPosition(0, {startPos.x, startPos.y, 0});
    line->SetPosition(1, {endPos.x, endPos.y, 0});
  }
  // Both caps get the same angle, so the start and end sprites must themselves face opposite ways.
  // A stroke from (0, 0) to (0, -2) gives -90 degrees; equal points give 0.
  const float angle = std::atan2(endPos.y - startPos.y, endPos.x - startPos.x) * kRadiansToDegrees;
  if (capStart) {
    capStart->transform().localPosition = {startPos.x, startPos.y, 0};
    capStart->transform().localRotationZ = angle;
  }
  if (capEnd) {
    capEnd->transform().localPosition = {endPos.x, endPos.y, 0};
    capEnd->transform().localRotationZ = angle;
  }
}

// The order is set from the base, not added to the present value, so a line can be moved to a new
// index repeatedly without drifting.
void BoardLine::UpdateDisplaySortOrder(int orderIndex) {
  for (Platform::Renderable* part : {static_cast<Platform::Renderable*>(line), static_cast<Platform::Renderable*>(capStart),
                                     static_cast<Platform::Renderable*>(capEnd)})
    if (part) part->sortingOrder = baseSortingOrder + orderIndex;
}

void BoardLine::PlayHighlightAnim() {
  highlightSeq.Kill();
  // Each line fades on its own colours, so two hint lines never pulse as one.
  highlightSeq = Platform::TweenProperty<float>(
                     *this, [this] { return GetAlpha(); }, [this](float alpha) { SetAlpha(alpha); }, kHighlightAlpha,
                     kHighlightHalfPeriod)
                     .SetEase(Platform::Ease::InOutQuad)
                     .SetLoops(kHighlightLoops, Platform::LoopType::Yoyo);
}

// The line's start colour stands for the whole stroke, with the first cap as fallback; SetAlpha
// then writes one value to all parts, keeping their red, green and blue.
float BoardLine::GetAlpha() const {
  if (line) return line->startColor.a;
  return capStart ? capStart->color.a : 1.0f;
}

void BoardLine::SetAlpha(float alpha) {
  if (line) line->SetColors(line->startColor.WithAlpha(alpha), line->endColor.WithAlpha(alpha));
  if (capStart) capStart->color = capStart->color.WithAlpha(alpha);
  if (capEnd) capEnd->color = capEnd->color.WithAlpha(alpha);
}

// ---- BoardLines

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
  // References are dropped here without destroying their objects, so Clear has to run first if
  // strokes from an earlier board still exist.
  selectionLine = nullptr;
  selectionLineList.clear();
  highlightLine = nullptr;
  lineSortOrderIndex = 0;
  const bool isWords = categoryItemType == Constants::CategoryItemType::WORDS;
  lineScaleMultiplier = isWords ? 0.8f : 0.4f;
  selectionLineType = isWords ? BoardLineType::FILLED : BoardLineType::HOLLOW;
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

void BoardLines::OnStartSelection(Platform::Vec2 startPos) {
  // After a miss the hidden stroke is still held and is reused with its old sort index; a new one
  // is made after a hit or once a hint has destroyed it.
  if (!selectionLine) {
    selectionLine = CreateLine(selectionLineType, selectionLineColor);
    lineSortOrderIndex += 1;
  }
  if (auto* line = selectionLine.Get()) {
    // The stroke is moved before it is shown, so it does not appear at the place of the last drag.
    line->UpdateStartEndPos(startPos, startPos);
    line->gameObject().SetActive(true);
  }
}

void BoardLines::OnUpdateSelection(Platform::Vec2 startPos, Platform::Vec2 endPos, Constants::Direction direction) {
  auto* line = selectionLine.Get();
  if (!line) return;
  Platform::Vec2 paddedStart, paddedEnd;
  GetPaddedStartEndPos(startPos, endPos, direction, paddedStart, paddedEnd);
  line->UpdateStartEndPos(paddedStart, paddedEnd);
}

void BoardLines::OnEndSelection(bool isFoundItem) {
  auto* line = selectionLine.Get();
  if (!line) return;
  if (!isFoundItem) {
    line->gameObject().SetActive(false);  // kept, with its colour, for the next drag
    return;
  }
  // Handing the stroke to the list and emptying the reference makes the next drag create a new
  // one, and keeps Clear able to destroy this one.
  selectionLineList.push_back(selectionLine);
  selectionLine = nullptr;
  const bool isMatch = gameScreenManager && gameScreenManager->mode == Constants::GameMode::MULTIPLAYER;
  if (isMatch) return;  // every line of the player stays red in a match
  const int count = static_cast<int>(Constants::BOARD_SELECTION_LINE_COLOR_ARRAY.size());
  // The index wraps from count - 1 to 0, so the colours run in array order from the random start
  // chosen in Set.
  selectionLineColorIndex = (selectionLineColorIndex + 1) % count;
  selectionLineColor = Constants::BOARD_SELECTION_LINE_COLOR_ARRAY[static_cast<size_t>(selectionLineColorIndex)];
}

void BoardLines::SetHighlightLine(Platform::Vec2 startPos, Platform::Vec2 endPos, Constants::Direction direction) {
  // The colour has not advanced, so the next drag makes a new stroke in the same colour.
  DestroyLine(selectionLine);  // a hidden one left by a wrong drag
  DestroyLine(highlightLine);  // one hint shows at a time; an old one would outlive Clear
  highlightLine = CreateLine(BoardLineType::HIGHLIGHT, Constants::BOARD_HIGHLIGHT_LINE_COLOR);
  if (auto* line = highlightLine.Get()) {
    Platform::Vec2 paddedStart, paddedEnd;
    GetPaddedStartEndPos(startPos, endPos, direction, paddedStart, paddedEnd);
    line->UpdateStartEndPos(paddedStart, paddedEnd);
    line->PlayHighlightAnim();
  }
  lineSortOrderIndex += 1;
}

void BoardLines::ClearHighlightLine() { DestroyLine(highlightLine); }

void BoardLines::OnOpponentFoundWord(Platform::Vec2 startPos, Platform::Vec2 endPos, Constants::Direction direction) {
  Platform::Ref<BoardLine> opponentLine = CreateLine(selectionLineType, Constants::COLOR_BLUE);
  if (auto* line = opponentLine.Get()) {
    Platform::Vec2 paddedStart, paddedEnd;
    GetPaddedStartEndPos(startPos, endPos, direction, paddedStart, paddedEnd);
    line->UpdateStartEndPos(paddedStart, paddedEnd);
    selectionLineList.push_back(opponentLine);
  }
  lineSortOrderIndex += 1;
  // A drag in progress is lifted above the opponent's new stroke. If the player's stroke has index
  // 0 and the opponent's gets 1, the counter becomes 2 and the player's stroke moves to 2.
  if (auto* line = selectionLine.Get()) line->UpdateDisplaySortOrder(lineSortOrderIndex);
}

void BoardLines::GetPaddedStartEndPos(Platform::Vec2 startPos, Platform::Vec2 endPos, Constants::Direction direction,
                                      Platform::Vec2& paddedStartPos, Platform::Vec2& paddedEndPos) const {
  const float tileScale = board ? board->tileScale : 1.0f;
  const float a = tileScale * Constants::BOARD_LINE_START_END_PADDING * lineScaleMultiplier;
  // Rows grow downwards and board y upwards, so a step down the rows is a step down in y.
  const auto [colStep, rowStep] = DirectionStep(direction);
  // With a padding of 3 and a step of one column right, a stroke from (0, 0) to (10, 0) becomes
  // (-3, 0) to (13, 0).
  const Platform::Vec2 outwards{static_cast<float>(colStep) * a, static_cast<float>(-rowStep) * a};
  paddedStartPos = startPos - outwards;
  paddedEndPos = endPos + outwards;
}

// Returns null when the copy fails, so callers check the reference before using it. The new stroke
// takes the current sort index; raising the counter afterwards is left to the caller.
BoardLine* BoardLines::CreateLine(BoardLineType type, Platform::Color color) {
  BoardLine* line = MakeCopy<BoardLine>(lineTemplate, &gameObject());
  if (!line) {
    Platform::Log::Error("BoardLines: the line template has no BoardLine");
    return nullptr;
  }
  line->Init(this, type, color);
  return line;
}

// Takes the reference itself so that the caller's handle is emptied too; an empty one is accepted,
// which lets Clear run twice.
void BoardLines::DestroyLine(Platform::Ref<BoardLine>& line) {
  if (auto* l = line.Get()) scene().Destroy(&l->gameObject());
  line = nullptr;
}

}  // namespace Tessarine::GameScreen
