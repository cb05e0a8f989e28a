/*
 * Implements the bank's entries: a base that holds the board cells an entry spans and recognises a
 * drag starting along them, and two displays, one of text that fades and one of sprites that scale
 * in. Build makes the object tree, Init stores the span and looks up the child to draw in, and Set
 * fills that child, so they are needed in this order: until Init has run the child pointers are
 * null and Set shows nothing. Each display keeps a handle to its running animation, which its show
 * and hide methods share.
 */
#include "gamescreen/BankItem.h"

#include <cstdlib>

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::GameScreen {

using Core::Constants::Direction;

namespace {
constexpr float kDimAlpha = 0.35f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kFadeInSeconds = 1.0f;
// Set's row offset uses 0.425, half of this pitch, so the two must change together or the row is
// no longer centred.
constexpr float kEmojiPitch = 0.85f;
constexpr float kEmojisScale = 1.6f;
constexpr float kEmojiScaleInSeconds = 0.5f;
// The word is laid out in UI units on a canvas of its own, scaled to the bank's units.
constexpr float kWordCanvasScale = 0.01f;
constexpr float kWordFontSize = 80;
// The smallest size a long word shrinks to before it is cut; a slot row's height, in the word's units.
constexpr float kWordMinFontSize = 32;
constexpr float kWordSlotHeight = 110;

int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

void BankItem::Init(Bank* bank_, const std::string& valueString_, int startCol_, int startRow_, int endCol_,
                    int endRow_, Direction direction_) {
  bank = bank_;
  valueString = valueString_;
  startCol = startCol_;
  startRow = startRow_;
  endCol = endCol_;
  endRow = endRow_;
  direction = direction_;
  // Items are reused between puzzles, so a find from the last one must not carry over.
  isFound = false;
}

void BankItem::SetIsActive(bool isActive) { gameObject().SetActive(isActive); }

void BankItem::SetAsFound() { isFound = true; }

std::optional<ColRowList> BankItem::CheckIfPartiallySelected(int firstCol, int firstRow, int secondCol,
                                                             int secondRow) const {
  // The signs give the step from one cell to the next. A span from (2, 5) to (5, 2) steps by (1,
  // -1), so a drag matches as (2, 5) then (3, 4), or from the far end as (5, 2) then (4, 3).
  const int sc = Sign(endCol - startCol);
  const int sr = Sign(endRow - startRow);
  const bool fromStart =
      firstCol == startCol && firstRow == startRow && secondCol == startCol + sc && secondRow == startRow + sr;
  const bool fromEnd = firstCol == endCol && firstRow == endRow && secondCol == endCol - sc && secondRow == endRow - sr;
  if (!fromStart && !fromEnd) return std::nullopt;
  // The longer extent plus one, as both ends count: 4 cells for (2, 5) to (5, 2). This relies on
  // the span being straight or an exact diagonal.
  const int m = std::max(std::abs(endRow - startRow), std::abs(endCol - startCol)) + 1;
  ColRowList cells;
  cells.reserve(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) cells.emplace_back(startCol + k * sc, startRow + k * sr);
  return cells;
}

Platform::GameObject* BankItemWord::Build(Platform::GameObject* parent) {
  auto* item = parent->scene().CreateObject("BankItemWord", parent);
  auto* textObject = parent->scene().CreateObject("Text", item);
  textObject->transform().localScale = {kWordCanvasScale, kWordCanvasScale, 1};
  textObject->AddComponent<Platform::Canvas>()->renderMode = Platform::CanvasRenderMode::WorldSpace;
  auto* text = textObject->AddComponent<Platform::Text>();
  text->fontSize = kWordFontSize;
  text->alignment = Platform::TextAnchor::MiddleCenter;
  text->wrap = false;
  text->bestFit = true;
  text->bestFitMin = kWordMinFontSize;
  text->color = Platform::Color::Black();
  item->AddComponent<BankItemWord>();
  return item;
}

void BankItemWord::Init(Bank* bank_, const std::string& valueString_, int startCol_, int startRow_, int endCol_,
                        int endRow_, Direction direction_) {
  BankItem::Init(bank_, valueString_, startCol_, startRow_, endCol_, endRow_, direction_);
  wordText = gameObject().GetComponentInChildren<Platform::Text>(true);
}

void BankItemWord::FitToSlot(float slotWidth) {
  // Dividing by the canvas scale turns bank units into the word's: a slot 3 wide becomes 300. A
  // width of zero or less leaves the size as it was.
  if (wordText && slotWidth > 0)
    wordText->rectTransform().SetSizeDelta({slotWidth / kWordCanvasScale, kWordSlotHeight});
}

void BankItemWord::Set(const std::string& actualWord_) {
  actualWord = actualWord_;
  if (wordText) wordText->text = actualWord;
}

float BankItemWord::Alpha() const { return wordText ? wordText->color.a : 0.0f; }

void BankItemWord::SetAlpha(float alpha) {
  if (wordText) wordText->color.a = alpha;
}

void BankItemWord::FadeOut(bool isFull, std::function<void()> onComplete) {
  // Two tweens writing the same alpha would fight, so the earlier fade ends first.
  currentAnim.Kill();
  const float to = isFull ? 0.0f : kDimAlpha;
  currentAnim = Platform::TweenProperty<float>(
                    *this, [this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, to, kFadeOutSeconds)
                    .OnComplete([this, isFull, onComplete = std::move(onComplete)] {
                      // Hidden before the callback, so onComplete finds the item already inactive.
                      // A dimmed item stays active, and onComplete may be empty.
                      if (isFull) SetIsActive(false);
                      if (onComplete) onComplete();
                    });
}

void BankItemWord::FadeIn() {
  currentAnim.Kill();
  // Zeroed before the item is shown, so it cannot appear at an alpha left by an earlier fade, such
  // as 0.35.
  SetAlpha(0);
  SetIsActive(true);
  currentAnim = Platform::TweenProperty<float>(
      *this, [this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 1.0f, kFadeInSeconds);
}

Platform::GameObject* BankItemEmojiWord::Build(Platform::GameObject* parent) {
  auto* item = parent->scene().CreateObject("BankItemEmojiWord", parent);
  parent->scene().CreateObject("Emojis", item);
  item->AddComponent<BankItemEmojiWord>();
  return item;
}

void BankItemEmojiWord::Init(Bank* bank_, const std::string& valueString_, int startCol_, int startRow_,
                             int endCol_, int endRow_, Direction direction_) {
  BankItem::Init(bank_, valueString_, startCol_, startRow_, endCol_, endRow_, direction_);
  emojisContainer = gameObject().FindChild("Emojis");
}

void BankItemEmojiWord::Set(const std::vector<Platform::SpritePtr>& spriteList) {
  if (!emojisContainer) return;
  // An item taken back from an earlier puzzle keeps the pictures it needs and puts the rest away.
  while (emojiList.size() > spriteList.size()) {
    // Taken from the back, so the pictures that stay keep their places: going from 5 to 3 parks
    // the last two.
    scene().Park(emojiList.back());
    spareEmojis_.push_back(emojiList.back());
    emojiList.pop_back();
  }
  const float n = static_cast<float>(spriteList.size());
  for (size_t k = 0; k < spriteList.size(); ++k) {
    // The list grows by at most one per pass, so k never exceeds its size and emojiList[k] below
    // is valid.
    if (k == emojiList.size()) {
      if (!spareEmojis_.empty()) {
        scene().Unpark(spareEmojis_.back(), emojisContainer);
        emojiList.push_back(spareEmojis_.back());
        spareEmojis_.pop_back();
      } else {
        emojiList.push_back(scene().CreateObject("Emoji", emojisContainer));
        emojiList.back()->AddComponent<Platform::SpriteRenderer>();
      }
    }
    auto* emoji = emojiList[k];
    if (auto* renderer = emoji->GetComponent<Platform::SpriteRenderer>()) renderer->sprite = spriteList[k];
    // A reused picture may still have the zero or partial scale AnimIn gave it.
    emoji->transform().localScale = {1, 1, 1};
    // Centres the row on the container: three pictures land at -0.85, 0 and 0.85.
    emoji->transform().localPosition = {-0.425f * n + 0.425f + kEmojiPitch * static_cast<float>(k), 0, 0};
  }
  emojisContainer->transform().localScale = {kEmojisScale, kEmojisScale, kEmojisScale};
}

void BankItemEmojiWord::OnDestroy() {
  // Spares are parked out of the scene, so they are destroyed here explicitly.
  for (auto* emoji : spareEmojis_) scene().Destroy(emoji);
  spareEmojis_.clear();
}

void BankItemEmojiWord::AnimOut() {
  currentSeq.Complete();
  currentSeq = {};
  SetIsActive(false);
}

void BankItemEmojiWord::AnimIn() {
  // Shrunk before the item is shown, so the pictures do not flash at full size.
  for (auto* emoji : emojiList) emoji->transform().localScale = {0, 0, 0};
  SetIsActive(true);
  currentSeq = Platform::NewSequence(*this);
  for (auto* emoji : emojiList) currentSeq.Join(Platform::Scale(emoji->transform(), 1.0f, kEmojiScaleInSeconds));
  currentSeq.OnComplete([this] { currentSeq = {}; });
}

}  // namespace Tessarine::GameScreen
