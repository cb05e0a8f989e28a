/*
 * Converts positions, rotations and scales between an object's local space and the world by
 * walking the chain of parents on each call. No result is cached, so a changed local field shows
 * at once. The setters undo the parent's part and store local values.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Platform {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Mat3 Transform::LocalToWorld() const {
  Mat3 m = LocalMatrix();
  // Each parent multiplies from the left, so a point passes through its own matrix first and the
  // root's last.
  for (const Transform* t = parent(); t; t = t->parent()) m = t->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return localPosition;
  return p->TransformPoint(localPosition);
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  float r = localRotationZ;
  for (const Transform* t = parent(); t; t = t->parent()) r += t->localRotationZ;
  return r;
}

void Transform::SetRotationZ(float worldDegrees) {
  const Transform* p = parent();
  localRotationZ = worldDegrees - (p ? p->rotationZ() : 0.0f);
}

Vec2 Transform::lossyScale() const {
  Vec2 s{localScale.x, localScale.y};
  for (const Transform* t = parent(); t; t = t->parent()) s = {s.x * t->localScale.x, s.y * t->localScale.y};
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec2 p = LocalToWorld().Apply(local.xy());
  float z = local.z * localScale.z + localPosition.z;
  // Scale, then shift, per level: local z 1 with scale 2 and position 3 gives 5, and a parent with
  // scale 10 and position 1 makes it 51.
  for (const Transform* t = parent(); t; t = t->parent()) z = z * t->localScale.z + t->localPosition.z;
  return {p.x, p.y, z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec2 p = WorldToLocal().Apply(world.xy());
  const Vec3 origin = TransformPoint({0, 0, 0});
  float zScale = localScale.z;
  for (const Transform* t = parent(); t; t = t->parent()) zScale *= t->localScale.z;
  // Reverses TransformPoint: (51 - 31) / (2 * 10) = 1. A zero scale cannot be undone, so z becomes
  // 0.
  const float z = zScale != 0 ? (world.z - origin.z) / zScale : 0.0f;
  return {p.x, p.y, z};
}

}  // namespace Tessarine::Platform
