/*
 * Builds each alert as scene objects under one overlay root and shows them one at a time. Show
 * records a request, then presents it or queues it; CloseCurrent removes the panel on screen and
 * presents the oldest waiting request. current_ decides between the two: Present sets it once the
 * panel is complete, and CloseCurrent clears it before the next alert is built.
 */
#include "platform/ui/AlertOverlay.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"

namespace Tessarine::Platform {

namespace {

constexpr float kPanelWidth = 1300;
constexpr float kMargin = 70;
constexpr float kGap = 40;
constexpr float kButtonHeight = 170;
const Color kInk = Color::FromBytes(33, 33, 33);

Text* AddText(Scene& scene, GameObject* parent, const char* name, const std::string& text, float size) {
  auto* o = scene.CreateObject(name, parent);
  auto* t = o->AddComponent<Text>(text);
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = kInk;
  t->richText = false;  // alert texts carry names and messages from outside, shown as written
  t->raycastTarget = false;
  // The height is only a starting value; addRow or the button code replaces it.
  t->rectTransform().sizeDelta = {kPanelWidth - 2 * kMargin, size};
  return t;
}

}  // namespace

AlertOverlay::AlertOverlay(Scene& scene) : scene_(scene) {}

// Creates the root on first use, and again if root_ no longer yields an object, so alerts keep
// working after the old root is gone.
GameObject* AlertOverlay::Root() {
  if (GameObject* r = root_.Get()) return r;
  GameObject* r = scene_.CreateObject(kRootName);
  auto* canvas = r->AddComponent<Canvas>();
  // Above every layer and order the game uses.
  canvas->sortingLayer = 1 << 20;
  canvas->sortingOrder = 32767;
  canvas->planeDistance = 1;
  root_ = r;
  return r;
}

void AlertOverlay::Show(const AlertRequest& alert) {
  // Recorded before the choice below, so a queued alert counts from the moment it is requested,
  // not from when it appears.
  RecordingAlertService::Show(alert);
  if (isShowing()) waiting_.push_back(alert);
  else Present(alert);
}

void AlertOverlay::CloseCurrent() {
  if (GameObject* panel = current_.Get()) {
    // The backdrop is the panel's parent.
    scene_.Destroy(panel->parent() ? panel->parent() : panel);
  }
  // Cleared explicitly, so isShowing() turns false here whenever the destruction itself takes
  // effect.
  current_ = nullptr;
  if (!waiting_.empty()) {
    // Copied, because pop_front destroys the element that front() refers to.
    const AlertRequest next = waiting_.front();
    waiting_.pop_front();
    Present(next);
  }
}

void AlertOverlay::Present(const AlertRequest& alert) {
  currentRequest_ = alert;
  GameObject* root = Root();
  auto* backdrop = scene_.CreateObject("AlertBackdrop", root);
  auto* dim = backdrop->AddComponent<Image>();
  dim->color = Color(0, 0, 0, 0.45f);
  dim->rectTransform().anchorMin = {0, 0};
  dim->rectTransform().anchorMax = {1, 1};
  dim->rectTransform().sizeDelta = {0, 0};

  auto* panel = scene_.CreateObject(kPanelName, backdrop);
  auto* panelImage = panel->AddComponent<Image>();
  panelImage->color = Color::FromBytes(250, 250, 250);

  std::vector<std::pair<RectTransform*, float>> rows;  // each row and its height, top to bottom
  auto addRow = [&](Text* t) {
    // The font size is the minimum, so an empty message still takes up a row.
    const float h = std::max(t->fontSize, t->PreferredHeight());
    t->rectTransform().sizeDelta.y = h;
    rows.emplace_back(&t->rectTransform(), h);
  };
  if (alert.title && !alert.title->empty()) addRow(AddText(scene_, panel, "AlertTitle", *alert.title, 66));
  addRow(AddText(scene_, panel, "AlertMessage", alert.message, 54));
  if (alert.buttonTitle) {
    auto* buttonObject = scene_.CreateObject("AlertButton", panel);
    auto* buttonImage = buttonObject->AddComponent<Image>();
    buttonImage->color = Color::FromBytes(235, 240, 250);
    buttonImage->rectTransform().sizeDelta = {kPanelWidth - 2 * kMargin, kButtonHeight};
    auto* label = AddText(scene_, buttonObject, "Label", *alert.buttonTitle, 60);
    label->color = Color::FromBytes(25, 118, 210);
    label->rectTransform().sizeDelta = {kPanelWidth - 2 * kMargin, kButtonHeight};
    auto* button = buttonObject->AddComponent<Button>();
    // The panel is captured as a Ref and compared with current_, so a late click on an alert
    // already closed cannot close the one that followed it.
    button->onClick.AddListener([this, panel = Ref<GameObject>(panel)] {
      if (panel.Get() && panel.Get() == current_.Get()) CloseCurrent();
    });
    rows.emplace_back(&buttonImage->rectTransform(), kButtonHeight);
  }
  // With rows of 66, 54 and 170 the height is 140 + 290 + 2 * 40 = 510. The message row is always
  // present, so rows.size() - 1 cannot wrap below zero.
  float height = 2 * kMargin;
  for (auto& [rt, h] : rows) height += h;
  height += kGap * static_cast<float>(rows.size() - 1);
  panelImage->rectTransform().sizeDelta = {kPanelWidth, height};
  // Positions are measured from the panel's centre, upwards. For a height of 510, top starts at
  // 185 and a first row of 66 is centred at 152; the next row then starts at 185 - 106 = 79.
  float top = height / 2 - kMargin;
  for (auto& [rt, h] : rows) {
    rt->anchoredPosition = {0, top - h / 2};
    top -= h + kGap;
  }
  current_ = panel;
}

}  // namespace Tessarine::Platform
