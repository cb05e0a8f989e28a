#pragma once
// Position, scale per axis and rotation about z of a scene object, relative to its parent.
#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotationZ = 0;  // degrees, counter-clockwise

  // The local-to-world matrix (x and y; z adds up along the chain).
  Mat3 LocalToWorld() const;
  Mat3 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Mat3 LocalMatrix() const { return Mat3::TRS(localPosition.xy(), localRotationZ, {localScale.x, localScale.y}); }

  Vec3 position() const;  // world position
  void SetPosition(Vec3 world);
  float rotationZ() const;  // world rotation about z, degrees
  void SetRotationZ(float worldDegrees);
  Vec2 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  GameObject& owner_;
};

}  // namespace Tessarine::Platform
