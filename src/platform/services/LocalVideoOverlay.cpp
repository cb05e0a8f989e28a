#include "platform/services/LocalVideoOverlay.h"

#include <cmath>
#include <utility>

#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Platform {

namespace {

const Color kInk = Color::FromBytes(240, 240, 240);

Text* AddText(Scene& scene, GameObject* parent, const char* name, const std::string& text, float size, float y) {
  auto* t = scene.CreateObject(name, parent)->AddComponent<Text>(text);
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = kInk;
  t->richText = false;  // a placement is shown as written
  t->raycastTarget = false;
  t->rectTransform().sizeDelta = {1200, size * 1.4f};
  t->rectTransform().anchoredPosition = {0, y};
  return t;
}

}  // namespace

LocalVideoOverlay::~LocalVideoOverlay() {
  if (GameObject* root = root_.Get()) scene_.Destroy(root);
}

void LocalVideoOverlay::Play(const std::string& network, const std::string& placement, double seconds,
                             std::function<void()> onRewardEarned, std::function<void()> onClosed) {
  if (GameObject* old = root_.Get()) scene_.Destroy(old);
  onRewardEarned_ = std::move(onRewardEarned);
  onClosed_ = std::move(onClosed);
  secondsLeft_ = seconds;
  isRewardEarned_ = false;

  GameObject* root = scene_.CreateObject(kRootName);
  auto* canvas = root->AddComponent<Canvas>();
  // Over every layer the game uses, under the alerts.
  canvas->sortingLayer = 1 << 20;
  canvas->sortingOrder = 32000;
  canvas->planeDistance = 1;
  auto* backdrop = scene_.CreateObject("Backdrop", root)->AddComponent<Image>();
  backdrop->color = Color::FromBytes(12, 14, 22);
  backdrop->raycastTarget = true;  // the game beneath gets no touch while the video plays
  backdrop->rectTransform().anchorMin = {0, 0};
  backdrop->rectTransform().anchorMax = {1, 1};
  backdrop->rectTransform().sizeDelta = {0, 0};
  GameObject* panel = &backdrop->gameObject();

  AddText(scene_, panel, "Title", "Stand-in video", 96, 260);
  AddText(scene_, panel, "Network", network, 60, 120);
  if (!placement.empty()) AddText(scene_, panel, "Placement", placement, 60, 20);
  countdown_ = AddText(scene_, panel, "Countdown", "", 72, -160);

  auto* buttonImage = scene_.CreateObject("CloseButton", panel)->AddComponent<Image>();
  buttonImage->color = Color::FromBytes(70, 74, 90);
  auto& rect = buttonImage->rectTransform();
  rect.anchorMin = rect.anchorMax = {1, 1};
  rect.pivot = {1, 1};
  rect.sizeDelta = {300, 150};
  rect.anchoredPosition = {-60, -160};
  auto* label = AddText(scene_, &buttonImage->gameObject(), "Label", "Close", 60, 0);
  label->rectTransform().sizeDelta = {300, 150};
  buttonImage->gameObject().AddComponent<Button>()->onClick.AddListener([this] { Close(); });
  root_ = root;
  ShowCountdown();
  if (secondsLeft_ <= 0) Tick();
}

GameObject* LocalVideoOverlay::closeButton() const {
  GameObject* root = root_.Get();
  return root ? root->FindChild("Backdrop/CloseButton") : nullptr;
}

void LocalVideoOverlay::ShowCountdown() {
  if (Text* t = countdown_.Get())
    t->text = (isRewardEarned_ ? "Reward earned: close the video"
                               : "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_))) + " s");
}

void LocalVideoOverlay::Tick() {
  if (!isPlaying() || isRewardEarned_) return;
  if (const auto* clock = scene_.Service<Clock>()) secondsLeft_ -= clock->unscaledDeltaTime();
  if (secondsLeft_ <= 0) {
    isRewardEarned_ = true;
    if (auto earned = std::exchange(onRewardEarned_, nullptr)) earned();
  }
  ShowCountdown();
}

void LocalVideoOverlay::Close() {
  GameObject* root = root_.Get();
  if (!root) return;
  scene_.Destroy(root);
  root_ = nullptr;
  onRewardEarned_ = nullptr;
  if (auto closed = std::exchange(onClosed_, nullptr)) closed();
}

}  // namespace Tessarine::Platform
