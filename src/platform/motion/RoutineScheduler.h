#pragma once
// Drives the routines of a scene's components and the task coroutines waiting on something,
// once a frame, reading the time from the scene's clock.
//
// Set-up: `RoutineScheduler routines(scene, clock);` provides itself as the scene's
// RoutineScheduler service and adds itself to the scene's systems (both undone when it goes).
//
// Routines belong to the component that started them and stop (their coroutine is destroyed,
// never resumed again) when that component or its object is destroyed, or when the object
// becomes inactive, as in the engine the game was designed on. Disabling the component alone
// does not stop them. A task coroutine that is a member of a component stops only when the
// component is destroyed; its task then faults ("cancelled").
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/motion/Routine.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

class Clock;
class Component;

namespace detail {

struct RoutineEntry {
  RoutineScheduler* scheduler = nullptr;
  uint64_t id = 0;
  Component* owner = nullptr;
  std::weak_ptr<char> ownerLife;
  bool stopsWithObject = true;  // routines; task coroutines run on while the object is inactive
  bool reportsErrors = true;    // routines; a task keeps its fault in its state
  std::coroutine_handle<> root;
  WaitingPromise* rootPromise = nullptr;
  std::coroutine_handle<> leaf;  // the innermost nested routine, the one that waits
  WaitingPromise* leafPromise = nullptr;
  std::shared_ptr<void> keepAlive;  // the callable that made the routine
  bool resuming = false;
  bool stopRequested = false;
  bool dead = false;
};

struct SchedulerAccess;

}  // namespace detail

class RoutineScheduler final : public SceneSystem {
 public:
  RoutineScheduler(Scene& scene, Clock& clock);
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  void Tick() override;
  int order() const override { return 100; }

  Clock& clock() const { return clock_; }
  // Routines and task coroutines waiting to be resumed.
  int waitingCount() const;
  // Real seconds until the first wait on time ends (0: one ends next frame; infinity: none waits
  // on time). Waits on a condition are not counted: they are tested whenever a frame runs.
  double SecondsUntilNextWake() const;

  // The scheduler that drives task coroutines no component owns: the one whose frame is
  // running (see FrameScope), else the one most recently set up on this thread and still alive.
  static RoutineScheduler* Current();
  // Marks the frame of one engine, so that two engines on one thread (two game instances in a
  // test) each keep their own task coroutines.
  class FrameScope {
   public:
    explicit FrameScope(RoutineScheduler* scheduler);
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
  };

  // Called (after the error is logged) with the message of an exception that escaped a
  // routine, so that the game can send it as a crash report.
  std::function<void(const std::string& message)> onError;

 private:
  friend class Component;
  friend struct detail::SchedulerAccess;
  using Entry = detail::RoutineEntry;

  RoutineHandle Start(Component& owner, Routine routine, std::shared_ptr<void> keepAlive);
  void Stop(Component& owner, RoutineHandle handle);
  void StopAll(Component& owner, bool includeTasks);
  Entry& AdoptTask(Component* owner, std::coroutine_handle<> self, detail::WaitingPromise& promise);
  void Arm(detail::WaitingPromise& promise, detail::WaitKind kind, double seconds, std::function<bool()> condition);
  bool IsReady(const detail::Wait& wait, uint64_t frame) const;
  void Resume(Entry& entry);
  void Kill(Entry& entry);
  void Report(const std::string& message);
  void CompactIfIdle();

  Scene& scene_;
  Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 0;
  int busy_ = 0;  // inside Tick or a synchronous start: entries may not move out
  size_t deadCount_ = 0;
};

}  // namespace Tessarine::Platform
