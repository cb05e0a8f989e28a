/*
 * Makes the board's short-lived pop-ups and lets each one animate, report and remove itself. The
 * layer copies a template into the container for that kind, and the copy's Init sets its starting
 * pose and hands a sequence to Play. When the sequence completes, a present or highlighter reports
 * back to the layer, which passes the arrival on to the button, and then the object is destroyed.
 * The containers are the only record of which pop-ups are alive. Popup::Init must run first, since
 * the other methods use the pointers it fills in.
 */
#include "gamescreen/Popup.h"

#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/Present.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/UITweens.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;
using Platform::Ease;
using Platform::Vec3;

namespace {

// Flying rewards cross the screen at 18 units a second.
constexpr float kFlightSpeed = 18;
// How far along the way the curve's two pulls sit: first up or down, then across.
constexpr float kFlightControlShare = 0.15f;

// The fade starts half a second into the rise and lasts half a second, so both end together at 1
// second.
constexpr float kWordRiseSeconds = 1;
constexpr float kWordFadeDelay = 0.5f;
constexpr float kWordFadeSeconds = 0.5f;
constexpr float kWordRiseShareOfHalfHeight = 0.9f;

// These sizes are shares of the board's tile scale, so the pop-ups follow the tiles: at a tile
// scale of 0.8 a present settles at 0.4 on a word board and at 0.104 on an emoji board.
constexpr float kPresentScaleOnWords = 0.5f;
constexpr float kPresentScaleOnEmoji = 0.13f;
constexpr float kPresentZ = 0.1f;
constexpr float kPresentArrivalScale = 0.9f;
constexpr float kPresentPopSeconds = 0.2f;
constexpr float kPresentSettleSeconds = 0.2f;

constexpr float kHighlighterScaleOnWords = 2;
constexpr float kHighlighterScaleOnEmoji = 0.52f;
constexpr float kHighlighterZ = 0.2f;
constexpr float kHighlighterPopSeconds = 0.3f;
constexpr float kHighlighterSettleSeconds = 0.3f;
constexpr float kHighlighterPopFactor = 1.5f;
constexpr float kHighlighterShrinkShare = 0.2f;  // the last fifth of the flight

constexpr float kQuestExtraScale = 0.2f;
constexpr float kQuestZ = 0.3f;
constexpr float kQuestWaitSeconds = 0.7f;
constexpr float kQuestRiseSeconds = 0.3f;
constexpr float kQuestRiseInScales = 2.5f;

// The flight from where the pop-up is to the target: a curve that first heads along y, then
// along x, at a steady speed. Gives its duration.
Platform::Tween Flight(Platform::Transform& transform, Vec3 target, float& duration) {
  // Read from the transform now, so the pop-up must be at its starting position before this call.
  const Vec3 start = transform.position();
  const float dx = target.x - start.x, dy = target.y - start.y;
  // The straight distance sets the time. For a target 6 across and 8 up from the origin it is 10
  // units, about 0.56 seconds, with the control points at (0, 1.2) and (0.9, 8).
  duration = Platform::Vec2{dx, dy}.Length() / kFlightSpeed;
  const Vec3 control1{start.x, start.y + kFlightControlShare * dy, target.z};
  const Vec3 control2{start.x + kFlightControlShare * dx, target.y, target.z};
  return Platform::MoveBezier(transform, control1, control2, target, duration).SetEase(Ease::Linear);
}

Vec3 Uniform(float s) { return {s, s, 1}; }

}  // namespace

// ---- The pop-ups

void PopupItem::Play(Platform::Sequence sequence, std::function<void()> onEnd) {
  // Kept in currentAnim so that Stop can kill it, which also keeps the completion below from
  // running.
  currentAnim = sequence;
  currentAnim.OnComplete([this, onEnd = std::move(onEnd)] {
    // Runs before the destruction because the callbacks given to Play use the pop-up's own
    // members.
    if (onEnd) onEnd();
    scene().Destroy(&gameObject());
  });
}

void PopupWord::Init(Popup* popup_, const std::string& text_, Vec3 startPos, Vec3 startScale, float endAnimYPos,
                     Platform::Color color) {
  popup = popup_;
  if (auto* child = gameObject().FindChild("Text")) text = child->GetComponent<Platform::Text>();
  transform().SetPosition(startPos);
  transform().localScale = startScale;
  Platform::Sequence sequence = Platform::NewSequence(*this);
  sequence.Append(Platform::MoveY(transform(), endAnimYPos, kWordRiseSeconds).SetEase(Ease::Linear));
  // Without a Text child the copy still rises and is destroyed; there is just nothing to write or
  // fade.
  if (text) {
    text->text = text_;
    text->color = color;
    sequence.Insert(kWordFadeDelay, Platform::Fade(*text, 0, kWordFadeSeconds).SetEase(Ease::Linear));
  }
  Play(sequence);
}

void PopupPresent::Init(Popup* popup_, Vec3 startPos, Vec3 scale, Vec3 endAnimPos, Vec3 endAnimScale) {
  popup = popup_;
  transform().SetPosition(startPos);
  // Starts at nothing, pops to twice its size, settles to scale, then flies.
  transform().localScale = {0, 0, 0};
  float flightSeconds = 0;
  // Made before the sequence because the scaling joined to the flight needs its duration. The
  // steps ahead of it change only the scale, so the start point it read still holds when it
  // begins.
  const Platform::Tween flight = Flight(transform(), endAnimPos, flightSeconds);
  Platform::Sequence sequence = Platform::NewSequence(*this);
  sequence.Append(Platform::Scale(transform(), scale * 2, kPresentPopSeconds).SetEase(Ease::OutBack))
      .Append(Platform::Scale(transform(), scale, kPresentSettleSeconds).SetEase(Ease::Linear))
      .Append(flight)
      .Join(Platform::Scale(transform(), endAnimScale, flightSeconds).SetEase(Ease::Linear));
  Play(sequence, [this] {
    if (popup) popup->OnPresentAnimDone();
  });
}

void PopupHighlighter::Init(Popup* popup_, Vec3 startPos, Vec3 endAnimPos, Vec3 scale) {
  popup = popup_;
  transform().SetPosition(startPos);
  transform().localScale = {0, 0, 0};
  float flightSeconds = 0;
  const Platform::Tween flight = Flight(transform(), endAnimPos, flightSeconds);
  // The flight begins after the pop and the settling, at 0.6 seconds. Insert counts from the start
  // of the sequence, so for a flight of 1 second the shrink starts at 0.6 + 0.8 = 1.4 and ends
  // with the flight at 1.6.
  const float flightStart = kHighlighterPopSeconds + kHighlighterSettleSeconds;
  Platform::Sequence sequence = Platform::NewSequence(*this);
  sequence.Append(Platform::Scale(transform(), scale * kHighlighterPopFactor, kHighlighterPopSeconds).SetEase(Ease::OutQuad))
      .Append(Platform::Scale(transform(), scale, kHighlighterSettleSeconds).SetEase(Ease::OutQuad))
      .Append(flight)
      .Insert(flightStart + (1 - kHighlighterShrinkShare) * flightSeconds,
              Platform::Scale(transform(), 0.0f, kHighlighterShrinkShare * flightSeconds).SetEase(Ease::Linear));
  Play(sequence, [this] {
    if (popup) popup->OnHighlighterAnimDone();
  });
}

void PopupQuest::Init(Popup* popup_, Vec3 startPos, Vec3 scale, float endAnimYPos) {
  popup = popup_;
  sprite = gameObject().GetComponent<Platform::SpriteRenderer>();
  transform().SetPosition(startPos);
  transform().localScale = scale;
  Platform::Sequence sequence = Platform::NewSequence(*this);
  sequence.AppendInterval(kQuestWaitSeconds)
      .Append(Platform::MoveY(transform(), endAnimYPos, kQuestRiseSeconds).SetEase(Ease::Linear));
  // Join runs the fade alongside the step appended last, so it has to follow the rise. The badge
  // holds still for 0.7 seconds, then rises and fades in 0.3.
  if (sprite) sequence.Join(Platform::Fade(*sprite, 0, kQuestRiseSeconds).SetEase(Ease::Linear));
  // No callback: the badge is only for show and credits nothing.
  Play(sequence);
}

// ---- The layer

void Popup::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  // Copied once, so the manager must already hold its board and buttons. One that is null here
  // stays null, and the pop-ups that need it are not made.
  board = gameScreenManager ? gameScreenManager->board : nullptr;
  highlighter = gameScreenManager ? gameScreenManager->highlighter : nullptr;
  present = gameScreenManager ? gameScreenManager->present : nullptr;
  wordsContainer = gameObject().FindChild("Words");
  presentsContainer = gameObject().FindChild("Presents");
  highlightersContainer = gameObject().FindChild("Highlighters");
  questsContainer = gameObject().FindChild("Quests");
}

// Decides whether found words rise at all and which sizes presents and highlighters take, so it
// must be set before the puzzle's first pop-up.
void Popup::Set(Constants::CategoryItemType itemType_) { itemType = itemType_; }

// Gives null when the template, the container or the component T is missing, or when the copy
// fails; callers then skip the pop-up and play goes on.
template <typename T>
T* Popup::Create(const ObjectTemplate& itemTemplate, Platform::GameObject* container) {
  T* item = MakeCopy<T>(itemTemplate, container);
  if (!item) Platform::Log::Error("Popup: no pop-up could be made from its template");
  return item;
}

void Popup::OnCorrectSelection(const std::string& selectionString, Platform::Color color) {
  if (itemType != Constants::CategoryItemType::WORDS || !board) return;
  const Vec3 boardPos = board->transform().position();
  const Vec3 start{boardPos.x, boardPos.y, 0};
  const float t = board->tileScale;
  // The word starts at the board's own position at tile size. With the board at y = 1 and a half
  // height of 5 it rises to 1 + 0.9 * 5 = 5.5.
  if (auto* word = Create<PopupWord>(wordTemplate, wordsContainer))
    word->Init(this, selectionString, start, {t, t, 1}, boardPos.y + kWordRiseShareOfHalfHeight * board->halfHeight,
               color);
}

void Popup::CreatePresent(Platform::Vec2 startWorldPos) {
  if (!board || !present) return;
  const bool isWords = itemType == Constants::CategoryItemType::WORDS;
  const float s = board->tileScale * (isWords ? kPresentScaleOnWords : kPresentScaleOnEmoji);
  const Platform::Vec2 target = present->GetWorldPos();
  // Must be read before ShowIfNotVisible, which sets a hidden button's scale to zero for its
  // pop-in; read afterwards, the present would shrink to nothing on its way.
  const Vec3 targetScale = present->GetScale() * kPresentArrivalScale;
  const Vec3 start{startWorldPos.x, startWorldPos.y, kPresentZ};
  auto* item = Create<PopupPresent>(presentTemplate, presentsContainer);
  if (!item) return;
  item->Init(this, start, Uniform(s), {target.x, target.y, kPresentZ}, targetScale);
  // Reached only once a present is really on its way, so a failed copy does not bring up a hidden
  // button.
  present->ShowIfNotVisible();
}

void Popup::CreateHighlighter(Platform::Vec2 startWorldPos) {
  if (!board || !highlighter) return;
  const bool isWords = itemType == Constants::CategoryItemType::WORDS;
  const float s = board->tileScale * (isWords ? kHighlighterScaleOnWords : kHighlighterScaleOnEmoji);
  const Platform::Vec2 target = highlighter->GetPopupEndWorldPos();
  const Vec3 start{startWorldPos.x, startWorldPos.y, kHighlighterZ};
  if (auto* item = Create<PopupHighlighter>(highlighterTemplate, highlightersContainer))
    item->Init(this, start, {target.x, target.y, kHighlighterZ}, Uniform(s));
}

void Popup::CreateQuest(Platform::Vec2 startWorldPos) {
  if (!board) return;
  // Added to the tile scale, not multiplied. The sum sets both size and rise: a tile scale of 0.8
  // gives a badge of scale 1 that rises 2.5 units.
  const float q = board->tileScale + kQuestExtraScale;
  const Vec3 start{startWorldPos.x, startWorldPos.y, kQuestZ};
  if (auto* item = Create<PopupQuest>(questTemplate, questsContainer))
    item->Init(this, start, Uniform(q), startWorldPos.y + kQuestRiseInScales * q);
}

namespace {
// A missing container counts as empty, which holds because MakeCopy makes nothing without a
// parent.
bool IsEmpty(const Platform::GameObject* container) { return !container || container->childCount() == 0; }
}  // namespace

bool Popup::CheckIfEmpty() const {
  return IsEmpty(wordsContainer) && IsEmpty(presentsContainer) && IsEmpty(highlightersContainer) &&
         IsEmpty(questsContainer);
}

bool Popup::CheckIfPresentsEmpty() const { return IsEmpty(presentsContainer); }

bool Popup::CheckIfHighlightersEmpty() const { return IsEmpty(highlightersContainer); }

void Popup::OnPresentAnimDone() {
  if (present) present->OnEarnPresentAnimDone();
}

void Popup::OnHighlighterAnimDone() {
  if (highlighter) highlighter->OnEarnHighlighterAnimDone();
}

void Popup::Clear() {
  for (auto* container : {wordsContainer, presentsContainer, highlightersContainer, questsContainer}) {
    if (!container) continue;
    for (int i = 0; i < container->childCount(); ++i) {
      Platform::GameObject* child = container->GetChild(i);
      // The sequence stops now: a flight must not arrive later in this frame and credit.
      if (auto* item = child->GetComponent<PopupItem>()) item->Stop();
      scene().Destroy(child);
    }
  }
}

}  // namespace Tessarine::GameScreen
