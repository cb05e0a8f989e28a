/*
 * Tests a world point by carrying it back into the object's local space, where the box is a plain
 * upright rectangle.
 */
#include "platform/scene/BoxCollider2D.h"

#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  const Mat3 m = transform().LocalToWorld();
  // A zero scale on an axis flattens the box and leaves no inverse, so nothing hits it.
  if (m.Determinant() == 0) return false;
  const Vec2 p = m.Inverse().Apply(world);
  const Rect box{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
  return box.Contains(p);
}

}  // namespace Tessarine::Platform
