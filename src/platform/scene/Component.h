#pragma once
// Behaviour attached to a scene object. Update runs each frame while the object is active in
// the hierarchy and the component is enabled.
#include <memory>
#include <utility>

#include "platform/scene/Ref.h"
#include "platform/motion/Routine.h"

namespace Tessarine::Platform {

class GameObject;
class Transform;
class Scene;
class RoutineScheduler;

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

  // Starts a routine owned by this component: it runs at once up to its first wait and is then
  // resumed by the scene's RoutineScheduler. It stops for good when this component or its
  // object is destroyed or the object becomes inactive (not when the component is disabled).
  // Refused (empty handle, logged) while the object is inactive or when the scene has no
  // scheduler.
  RoutineHandle StartRoutine(Routine routine);
  // The same for a callable that makes the routine; the callable (and its captures) lives as
  // long as the routine, so a capturing lambda coroutine is safe here.
  template <RoutineMaker F>
  RoutineHandle StartRoutine(F&& makeRoutine) {
    auto maker = std::make_shared<std::decay_t<F>>(std::forward<F>(makeRoutine));
    Routine routine = (*maker)();
    return StartRoutineKeeping(std::move(routine), std::move(maker));
  }
  // Stops one routine of this component (nothing if it has ended).
  void StopRoutine(RoutineHandle handle);
  // Stops every routine of this component.
  void StopAllRoutines();
  // The scheduler of this component's scene, if it has one.
  RoutineScheduler* routineScheduler() const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class RoutineScheduler;
  RoutineHandle StartRoutineKeeping(Routine routine, std::shared_ptr<void> keepAlive);
  // Stops routines and the task coroutines this component owns (it is being destroyed).
  void StopScheduledWork();
  int scheduledCount_ = 0;  // routines and task coroutines of this component in the scheduler
  GameObject* owner_ = nullptr;
  bool started_ = false;
  bool destroyPending_ = false;
};

}  // namespace Tessarine::Platform
