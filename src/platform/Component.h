#pragma once
// Behaviour attached to a scene object. Update runs each frame while the object is active in
// the hierarchy and the component is enabled.
#include "platform/Ref.h"

namespace Tessarine::Platform {

class GameObject;
class Transform;
class Scene;

class Component : public Lifetime {
 public:
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  bool isActiveAndEnabled() const;

  bool enabled = true;

  // Called once when the component is added to its object.
  virtual void Awake() {}
  // Called once before the first Update.
  virtual void Start() {}
  // Called every frame while active and enabled.
  virtual void Update() {}
  // Called after every Update of the frame.
  virtual void LateUpdate() {}
  // Called when the component or its object is destroyed, before its memory goes.
  virtual void OnDestroy() {}
  // Called when the object becomes active or inactive in the hierarchy.
  virtual void OnEnable() {}
  virtual void OnDisable() {}

  bool IsDestroyed() const { return !IsAlive(); }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool started_ = false;
  bool destroyPending_ = false;
};

}  // namespace Tessarine::Platform
