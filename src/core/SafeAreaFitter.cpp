/*
 * Turns the screen's safe area into fractions of the canvas's pixel size and sets them as the
 * panel's anchors.
 */
#include "core/SafeAreaFitter.h"

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/render/Screen.h"

namespace Tessarine::Core {

void SafeAreaFitter::Init() {
  auto* panel = gameObject().GetComponent<Platform::RectTransform>();
  Platform::GameObject* parent = gameObject().parent();
  auto* canvas = parent ? parent->GetComponentInParent<Platform::Canvas>() : nullptr;
  auto* screen = scene().Service<Platform::Screen>();
  if (!panel || !canvas || !screen) return;
  const Platform::Rect r = canvas->pixelRect();
  if (r.width <= 0 || r.height <= 0) return;
  const Platform::Rect s = screen->safeArea();
  // On a canvas 2000 high, a safe area from 100 with height 1800 gives 0.05 and 0.95; ignoreBottom
  // turns the lower one into 0.
  const Platform::Vec2 min{s.x / r.width, ignoreBottom ? 0.0f : s.y / r.height};
  const Platform::Vec2 max{(s.x + s.width) / r.width, (s.y + s.height) / r.height};
  panel->SetAnchors(min, max);
}

}  // namespace Tessarine::Core
