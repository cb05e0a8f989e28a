#pragma once
// Ray casts at a world point, straight into the screen. Only enabled colliders on objects
// active in the hierarchy are hit. The topmost hit is the one drawn last: its object's renderer
// (if it has one) gives the sorting layer and order, then the smaller world z (nearer the
// camera), then the later object in scene tree order.
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class BoxCollider2D;
class GameObject;
class Scene;

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  std::string name;  // the hit object's name
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // The topmost collider under a world point; an empty hit when none.
  static RaycastHit2D Raycast(const Scene& scene, Vec2 worldPoint);
  // Every collider under a world point, topmost first.
  static std::vector<RaycastHit2D> RaycastAll(const Scene& scene, Vec2 worldPoint);
};

}  // namespace Tessarine::Platform
