/*
 * Finds the colliders under a point by walking the scene's active objects, then sorts them by draw
 * order. Raycast takes the head of that full list, so it costs as much as RaycastAll.
 */
#include "platform/scene/Physics2D.h"

#include <algorithm>

#include "platform/scene/BoxCollider2D.h"
#include "platform/render/Renderable.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Scene& scene, Vec2 worldPoint) {
  std::vector<std::pair<DrawOrderKey, RaycastHit2D>> hits;
  size_t index = 0;
  scene.ForEach([&](GameObject& o) {
    // Counts objects without colliders too, so it follows tree order.
    ++index;
    for (auto* c : o.GetComponents<BoxCollider2D>()) {
      if (!c->enabled || !c->OverlapPoint(worldPoint)) continue;
      DrawOrderKey key{0, 0, o.transform().position().z, index};
      if (auto* r = o.GetComponent<Renderable>()) key = r->OrderKey(index);
      hits.push_back({key, RaycastHit2D{c, &o, o.name}});
    }
  });
  // The operands are swapped to sort descending. Colliders of one object have equal keys and keep
  // their component order.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  std::vector<RaycastHit2D> out;
  out.reserve(hits.size());
  for (auto& [key, hit] : hits) out.push_back(std::move(hit));
  return out;
}

RaycastHit2D Physics2D::Raycast(const Scene& scene, Vec2 worldPoint) {
  auto all = RaycastAll(scene, worldPoint);
  return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace Tessarine::Platform
