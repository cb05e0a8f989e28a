/*
 * Shows the tiles of the current drag on a strip, as text for words or as a row of pictures for
 * emojis, and animates the result. Init finds the children and records their rest position, then
 * Set picks the item type and copies the board's pictures, so the board must hold them by then.
 * Start and correct selections both draw through OnUpdateSelection, which also sizes the
 * background. Pulse and shake share currentTween, and StopTween ends whichever runs and puts the
 * elements back at rest before another begins.
 */
#include "gamescreen/Tape.h"

#include "services/RemoteNumber.h"
#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"

namespace Tessarine::GameScreen {

namespace {
using Platform::Ease;
constexpr Platform::Vec3 kEmojiBackgroundPos{0.095f, 0, 0.1f};
constexpr Platform::Vec3 kWordBackgroundPos{0, 0, 0.1f};
constexpr float kPulseScale = 1.13f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kShakeDistance = 0.35f;
// The edge legs cover 0.35 in 0.06 seconds and the swings 0.7 in 0.12, so the shake keeps one
// speed; change the two times together.
constexpr float kShakeEdgeSeconds = 0.06f;
constexpr float kShakeSwingSeconds = 0.12f;
// Emoji pictures are drawn this wide before the tape's own scale.
constexpr float kEmojiPictureSize = 0.6f;

// "3-17-4" split at "-" gives 3, 17 and 4, and an empty text gives one empty piece. An empty
// delimiter would match at the same place forever, so the whole text comes back instead.
std::vector<std::string> Split(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> pieces;
  if (delimiter.empty()) return {text};
  size_t start = 0;
  for (size_t at; (at = text.find(delimiter, start)) != std::string::npos; start = at + delimiter.size())
    pieces.push_back(text.substr(start, at - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

// Must run while the elements are at rest, since the position read here is where StopTween returns
// them. Without "Elements" the other child pointers stay null, and the later methods check for
// that.
void Tape::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  elementsContainer = gameObject().FindChild("Elements");
  if (!elementsContainer) return;
  origElementsContainerPos = elementsContainer->transform().localPosition;
  if (auto* o = elementsContainer->FindChild("Background")) background = o->GetComponent<Platform::SpriteRenderer>();
  if (auto* o = elementsContainer->FindChild("Text")) text = o->GetComponent<Platform::Text>();
  emojiContainer = elementsContainer->FindChild("Emojis");
}

void Tape::Set(Core::Constants::CategoryItemType itemType) {
  categoryItemType = itemType;
  const Board* board = gameScreenManager ? gameScreenManager->board : nullptr;
  emojiSpriteArray = board ? board->emojiSpriteArray : std::vector<Platform::SpritePtr>{};
  const bool isEmojis = itemType == Core::Constants::CategoryItemType::EMOJIS;
  if (background) {
    background->sprite = isEmojis ? backgroundSpriteEmojis : backgroundSpriteWords;
    background->transform().localPosition = isEmojis ? kEmojiBackgroundPos : kWordBackgroundPos;
  }
  emojiList.clear();
  if (emojiContainer) emojiContainer->SetActive(isEmojis);
  if (text) {
    text->text.clear();
    text->gameObject().SetActive(!isEmojis);
  }
  SetElementsContainerActive(false);
}

void Tape::SetElementsContainerActive(bool isActive) {
  isShowing = isActive;
  if (elementsContainer) elementsContainer->SetActive(isActive);
}

// The running tween is stopped before the tape shows again, as the end of a shake from the last
// miss would otherwise hide it during the new drag.
void Tape::OnStartSelection(const std::string& selectionString, Platform::Color selectionLineColor) {
  calls.push_back({Call::Kind::START, selectionString});
  StopTween();
  if (categoryItemType == Core::Constants::CategoryItemType::WORDS) {
    backgroundColor = selectionLineColor;
    if (background) background->color = selectionLineColor;
  }
  SetElementsContainerActive(true);
  OnUpdateSelection(selectionString);
  calls.pop_back();  // the update is part of the start
}

void Tape::OnUpdateSelection(const std::string& selectionString) {
  calls.push_back({Call::Kind::UPDATE, selectionString});
  shownText = selectionString;
  float width = EMPTY_WIDTH;
  if (categoryItemType == Core::Constants::CategoryItemType::WORDS) {
    if (text) {
      text->text = selectionString;
      // The preferred width is the label's own, so its scale is applied: 4 wide at scale 0.5 gives
      // a background of 2 + 1.5 = 3.5.
      width = text->PreferredWidth() * text->transform().localScale.x + MARGIN_WIDTH;
    }
  } else {
    DestroyEmojis();
    const std::string delimiter = gameScreenManager && gameScreenManager->board ? gameScreenManager->board->selectionDelimiter : "-";
    const std::vector<std::string> pieces = Split(selectionString, delimiter);
    const int n = static_cast<int>(pieces.size());
    for (int i = 0; i < n && emojiContainer; ++i) {
      auto* emoji = scene().CreateObject("Emoji", emojiContainer);
      auto* picture = emoji->AddComponent<Platform::SpriteRenderer>();
      const auto index = Services::ParseInteger<int64_t>(pieces[static_cast<size_t>(i)]);
      // A piece that is no number or lies outside the array gets no sprite but keeps its slot, so
      // the others stay in place.
      if (index && *index >= 0 && *index < static_cast<int64_t>(emojiSpriteArray.size()))
        picture->sprite = emojiSpriteArray[static_cast<size_t>(*index)];
      // Stretched to one slot, whatever the picture's own size.
      picture->drawMode = Platform::SpriteDrawMode::Sliced;
      // With EMOJI_SCALE a picture is 0.6 * 1.5 = 0.9 wide, which leaves 0.1 between neighbours
      // one unit apart.
      picture->size = {kEmojiPictureSize, kEmojiPictureSize};
      if (background) picture->sortingOrder = background->sortingOrder + 1;
      emoji->transform().localScale = {EMOJI_SCALE, EMOJI_SCALE, 1};
      // Centres the row on the container: three pictures stand at -1, 0 and 1, two at -0.5 and
      // 0.5.
      emoji->transform().localPosition = {0.5f - 0.5f * static_cast<float>(n) + static_cast<float>(i), 0, 0};
      emojiList.push_back(emoji);
    }
    width = static_cast<float>(n) + MARGIN_WIDTH;
  }
  if (background) background->size = {width, HEIGHT};
}

void Tape::OnCorrectSelection(const std::string& valueString) {
  OnUpdateSelection(valueString);
  // OnUpdateSelection has just added an UPDATE entry; it is rewritten so that a find leaves one
  // entry.
  calls.back() = {Call::Kind::CORRECT, valueString};
  if (!elementsContainer) return;
  StopTween();
  currentTween = Platform::Scale(elementsContainer->transform(), Platform::Vec3{kPulseScale, kPulseScale, 1}, kPulseSeconds)
                     .SetEase(Ease::Linear)
                     .SetLoops(2, Platform::LoopType::Yoyo);
}

void Tape::OnWrongSelection() {
  calls.push_back({Call::Kind::WRONG, ""});
  if (!elementsContainer) {
    isShowing = false;
    return;
  }
  StopTween();
  Platform::Transform& t = elementsContainer->transform();
  const float x = origElementsContainerPos.x;
  Platform::Sequence shake = Platform::NewSequence(*this);
  shake.Append(Platform::LocalMoveX(t, x - kShakeDistance, kShakeEdgeSeconds).SetEase(Ease::Linear))
      .Append(Platform::LocalMoveX(t, x + kShakeDistance, kShakeSwingSeconds).SetEase(Ease::Linear))
      .Append(Platform::LocalMoveX(t, x - kShakeDistance, kShakeSwingSeconds).SetEase(Ease::Linear))
      .Append(Platform::LocalMoveX(t, x, kShakeEdgeSeconds).SetEase(Ease::Linear))
      .OnComplete([this] { SetElementsContainerActive(false); });
  currentTween = shake;
  // Reads false at once, though the elements stay active for the 0.36 seconds of the shake.
  isShowing = false;
}

void Tape::Clear() {
  StopTween();
  if (text) text->text.clear();
  shownText.clear();
  DestroyEmojis();
  // Set has to run again before an emoji row can show pictures.
  emojiSpriteArray.clear();
  backgroundColor = Platform::Color::White();
  if (background) {
    background->color = Platform::Color::White();
    background->size = {EMPTY_WIDTH, HEIGHT};
  }
  SetElementsContainerActive(false);
}

void Tape::StopTween() {
  currentTween.Kill();
  // A stopped pulse or shake leaves nothing shifted.
  if (!elementsContainer) return;
  elementsContainer->transform().localPosition = origElementsContainerPos;
  elementsContainer->transform().localScale = {1, 1, 1};
}

void Tape::DestroyEmojis() {
  for (auto it = emojiList.rbegin(); it != emojiList.rend(); ++it) scene().Destroy(*it);
  emojiList.clear();
}

}  // namespace Tessarine::GameScreen
