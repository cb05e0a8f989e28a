#pragma once
// UI ray casts: which graphics that catch touches lie under a screen point, topmost first
// (canvases in drawing order, then each canvas's tree order), honouring masks.
#include <vector>

#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class Graphic;
class Scene;

class GraphicRaycaster {
 public:
  // Every enabled raycastTarget graphic under the screen point (pixels from the lower-left), topmost first.
  static std::vector<Graphic*> RaycastAll(const Scene& scene, Vec2 screenPoint);
  // The topmost one, or nullptr.
  static Graphic* Raycast(const Scene& scene, Vec2 screenPoint);
};

}  // namespace Tessarine::Platform
