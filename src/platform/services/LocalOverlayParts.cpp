/*
 * Builds the objects of a full-screen layer. CreateOverlayBackdrop comes first and returns the
 * backdrop, not the canvas root above it; texts and the close button are then added beneath that
 * backdrop. To remove a layer, destroy the backdrop's parent, as destroying the backdrop alone
 * would leave the canvas root in the scene.
 */
#include "platform/services/LocalOverlayParts.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Platform {

GameObject* CreateOverlayBackdrop(Scene& scene, const char* rootName) {
  GameObject* root = scene.CreateObject(rootName);
  auto* canvas = root->AddComponent<Canvas>();
  // Over every layer the game uses, under the alerts.
  canvas->sortingLayer = 1 << 20;
  canvas->sortingOrder = 32000;
  canvas->planeDistance = 1;
  auto* backdrop = scene.CreateObject("Backdrop", root)->AddComponent<Image>();
  backdrop->color = Color::FromBytes(12, 14, 22);
  backdrop->raycastTarget = true;  // the game beneath gets no touch while the layer is up
  // Anchors on opposite corners with no extra size stretch the image over its whole parent,
  // whatever the screen size.
  backdrop->rectTransform().anchorMin = {0, 0};
  backdrop->rectTransform().anchorMax = {1, 1};
  backdrop->rectTransform().sizeDelta = {0, 0};
  return &backdrop->gameObject();
}

Text* AddOverlayText(Scene& scene, GameObject* parent, const char* name, const std::string& text, float size, float y) {
  auto* t = scene.CreateObject(name, parent)->AddComponent<Text>(text);
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color::FromBytes(240, 240, 240);
  t->richText = false;  // names from the settings are shown as written
  t->raycastTarget = false;
  t->rectTransform().sizeDelta = {1300, size * 1.4f};
  t->rectTransform().anchoredPosition = {0, y};
  return t;
}

GameObject* AddOverlayCloseButton(Scene& scene, GameObject* backdrop, std::function<void()> onClick) {
  auto* image = scene.CreateObject("CloseButton", backdrop)->AddComponent<Image>();
  image->color = Color::FromBytes(70, 74, 90);
  auto& rect = image->rectTransform();
  // Anchor and pivot share the top right corner, so the offset below puts the button's right edge
  // 60 units in and its top edge 160 units down.
  rect.anchorMin = rect.anchorMax = {1, 1};
  rect.pivot = {1, 1};
  rect.sizeDelta = {300, 150};
  rect.anchoredPosition = {-60, -160};
  GameObject* button = &image->gameObject();
  // AddOverlayText makes a box 1300 wide, so the label is brought back to the button's own size.
  AddOverlayText(scene, button, "Label", "Close", 60, 0)->rectTransform().sizeDelta = {300, 150};
  button->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace Tessarine::Platform
