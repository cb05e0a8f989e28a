#pragma once
// A rectangle that ray casts can hit, in its object's space (so rotation and scale apply):
// a settable size and an offset from the object's origin.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class BoxCollider2D : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset;

  // Whether a world point lies inside the box.
  bool OverlapPoint(Vec2 world) const;
};

}  // namespace Tessarine::Platform
