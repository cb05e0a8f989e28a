/*
 * Answers activity questions through the owning object and passes routines on to the scene's
 * RoutineScheduler, which is looked up on each call, not kept. The stop methods return at a count
 * of zero, so a component with nothing scheduled costs no look-up.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
// The owner is tested because a component has none until Attach sets it, for instance in its own
// constructor.
bool Component::isActiveAndEnabled() const {
  return enabled && !IsDestroyed() && owner_ && owner_->activeInHierarchy();
}

RoutineScheduler* Component::routineScheduler() const {
  return owner_ ? owner_->scene().Service<RoutineScheduler>() : nullptr;
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutineKeeping(std::move(routine), nullptr); }

RoutineHandle Component::StartRoutineKeeping(Routine routine, std::shared_ptr<void> keepAlive) {
  RoutineScheduler* scheduler = routineScheduler();
  if (!scheduler) {
    Log::Error("StartRoutine: the scene has no RoutineScheduler; the routine was not started");
    return {};
  }
  // A component waiting for the end-of-frame flush is still alive, so destroyPending_ needs its
  // own test.
  if (IsDestroyed() || destroyPending_ || !owner_->activeInHierarchy()) {
    Log::Warn("StartRoutine: '" + owner_->name + "' is inactive or destroyed; the routine was not started");
    return {};
  }
  return scheduler->Start(*this, std::move(routine), std::move(keepAlive));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (scheduledCount_ == 0 || !handle) return;
  if (auto* scheduler = routineScheduler()) scheduler->Stop(*this, handle);
}

void Component::StopAllRoutines() {
  if (scheduledCount_ == 0) return;
  if (auto* scheduler = routineScheduler()) scheduler->StopAll(*this, false);
}

void Component::StopScheduledWork() {
  if (scheduledCount_ == 0) return;
  // The true flag is the difference from StopAllRoutines: task coroutines end too, which suits
  // teardown only.
  if (auto* scheduler = routineScheduler()) scheduler->StopAll(*this, true);
}

}  // namespace Tessarine::Platform
