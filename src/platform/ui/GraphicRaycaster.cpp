/*
 * Converts the screen point to world space with the main camera and collects each canvas's hits in
 * drawing order; without a main camera the result is empty.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/render/SceneRenderer.h"

namespace Tessarine::Platform {

std::vector<Graphic*> GraphicRaycaster::RaycastAll(const Scene& scene, Vec2 screenPoint) {
  std::vector<Graphic*> hits;
  const Camera* cam = Camera::main(scene);
  if (!cam) return hits;
  const Vec2 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).xy();
  for (Renderable* r : SceneRenderer::DrawOrder(scene))
    if (auto* canvas = dynamic_cast<Canvas*>(r)) canvas->CollectRaycastHits(world, hits);
  // One reversal of the whole list flips both the canvas order and the tree order within each
  // canvas.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Graphic* GraphicRaycaster::Raycast(const Scene& scene, Vec2 screenPoint) {
  auto hits = RaycastAll(scene, screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace Tessarine::Platform
