/*
 * Keeps one entry for each started routine or adopted task coroutine and decides in Tick which to
 * resume and which to destroy. A coroutine that suspends goes through Suspend, which finds or
 * creates its entry, makes it the entry's leaf and has Arm record the wait; a later Tick tests
 * that wait with IsReady and passes the entry to Resume. Kill destroys the coroutine but only
 * marks the entry dead. CompactIfIdle frees dead entries once busy_ is back to 0, so loops over
 * entries_ survive coroutines that start or stop others.
 */
#include "platform/motion/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/motion/Clock.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/motion/Task.h"

namespace Tessarine::Platform {

namespace {

// Filled by the constructor and pruned by the destructor, so Current() can tell whether a pointer
// left in framesRunning still names a living scheduler.
thread_local std::vector<RoutineScheduler*> liveSchedulers;
// The schedulers of the engine frames running now, innermost last (null: a scene without one).
thread_local std::vector<RoutineScheduler*> framesRunning;

// Slack for sums of float frame steps that land a hair short of a deadline.
constexpr double kTimeSlack = 1e-6;

// Rethrows the exception to learn its type, so error must not be null.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

namespace detail {

// The friend through which the free functions of detail reach the scheduler's private AdoptTask
// and Arm.
struct SchedulerAccess {
  static RoutineEntry& Adopt(RoutineScheduler& scheduler, Component* owner, std::coroutine_handle<> self,
                             WaitingPromise& promise) {
    return scheduler.AdoptTask(owner, self, promise);
  }
  static void Arm(RoutineEntry& entry, WaitingPromise& promise, WaitKind kind, double seconds,
                  std::function<bool()> condition) {
    entry.scheduler->Arm(promise, kind, seconds, std::move(condition));
  }
};

RoutineEntry& WaitingPromise::Register(std::coroutine_handle<>) {
  throw std::logic_error("a routine runs only once started on a component (Component::StartRoutine)");
}

// Registers on the first wait only; later waits reuse the stored entry. Routines get theirs from
// Start or from the parent that awaits them, so they don't reach Register.
RoutineEntry& EntryOf(std::coroutine_handle<> self, WaitingPromise& promise) {
  if (!promise.entry) promise.entry = &promise.Register(self);
  return *promise.entry;
}

void Suspend(std::coroutine_handle<> self, WaitingPromise& promise, WaitKind kind, double seconds,
             std::function<bool()> condition) {
  RoutineEntry& entry = EntryOf(self, promise);
  // Tick tests the wait of the leaf, so the suspending coroutine must be the leaf for its own wait
  // to count.
  SetLeaf(entry, self, &promise);
  SchedulerAccess::Arm(entry, promise, kind, seconds, std::move(condition));
}

std::string DescribeCurrentException() { return Describe(std::current_exception()); }

RoutineScheduler* CurrentScheduler() { return RoutineScheduler::Current(); }

RoutineEntry& AdoptTask(RoutineScheduler* scheduler, Component* owner, std::coroutine_handle<> self,
                        WaitingPromise& promise) {
  if (!scheduler) throw TaskError("no RoutineScheduler can resume this task");
  return SchedulerAccess::Adopt(*scheduler, owner, self, promise);
}

// Both change together: Resume clears the wait through leafPromise and then resumes leaf.
void SetLeaf(RoutineEntry& entry, std::coroutine_handle<> leaf, WaitingPromise* promise) noexcept {
  entry.leaf = leaf;
  entry.leafPromise = promise;
}

}  // namespace detail

RoutineScheduler::RoutineScheduler(Scene& scene, Clock& clock) : scene_(scene), clock_(clock) {
  scene_.Provide<RoutineScheduler>(this);
  scene_.AddSystem(this);
  liveSchedulers.push_back(this);
}

RoutineScheduler::~RoutineScheduler() {
  // Done before the coroutines are destroyed, so that Current() no longer returns this scheduler
  // to code their destructors run.
  liveSchedulers.erase(std::remove(liveSchedulers.begin(), liveSchedulers.end(), this), liveSchedulers.end());
  scene_.RemoveSystem(this);
  if (scene_.Service<RoutineScheduler>() == this) scene_.Provide<RoutineScheduler>(nullptr);
  // Never lowered again: a destructor that calls Stop must not compact entries_ under the loop
  // below.
  ++busy_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // With the flag set, Kill would only note a stop request and leave the coroutine undestroyed.
    entries_[i]->resuming = false;
    Kill(*entries_[i]);
  }
}

RoutineScheduler* RoutineScheduler::Current() {
  // Null and dead schedulers are passed over: with frames {A, null}, innermost last, the result is
  // A while A lives.
  for (auto it = framesRunning.rbegin(); it != framesRunning.rend(); ++it)
    if (*it && std::find(liveSchedulers.begin(), liveSchedulers.end(), *it) != liveSchedulers.end()) return *it;
  return liveSchedulers.empty() ? nullptr : liveSchedulers.back();
}

// Scopes must end in the reverse order of their start, since the destructor pops whatever is last.
RoutineScheduler::FrameScope::FrameScope(RoutineScheduler* scheduler) { framesRunning.push_back(scheduler); }

RoutineScheduler::FrameScope::~FrameScope() { framesRunning.pop_back(); }

int RoutineScheduler::waitingCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::shared_ptr<void> keepAlive) {
  if (!routine) return {};
  auto handle = routine.Release();
  auto entry = std::make_unique<Entry>();
  entry->scheduler = this;
  entry->id = ++nextId_;
  entry->owner = &owner;
  entry->ownerLife = owner.LifeToken();
  entry->root = entry->leaf = handle;
  entry->rootPromise = entry->leafPromise = &handle.promise();
  entry->keepAlive = std::move(keepAlive);
  // Set before the first resume, otherwise the routine's first wait would end in Register, which
  // throws.
  handle.promise().entry = entry.get();
  ++owner.scheduledCount_;
  Entry& e = *entry;
  // Copied now because a routine that finishes at once has its entry freed by CompactIfIdle below.
  // The caller still gets a non-empty handle, which then matches no entry.
  const RoutineHandle result{e.id};
  entries_.push_back(std::move(entry));
  ++busy_;
  Resume(e);
  --busy_;
  CompactIfIdle();
  return result;
}

detail::RoutineEntry& RoutineScheduler::AdoptTask(Component* owner, std::coroutine_handle<> self,
                                                  detail::WaitingPromise& promise) {
  auto entry = std::make_unique<Entry>();
  entry->scheduler = this;
  entry->id = ++nextId_;
  entry->owner = owner;
  if (owner) {
    entry->ownerLife = owner->LifeToken();
    ++owner->scheduledCount_;
  }
  // Makes Tick skip the inactive-object test, Stop pass the entry over and StopAll take it only
  // with includeTasks.
  entry->stopsWithObject = false;
  entry->reportsErrors = false;
  entry->root = entry->leaf = self;
  entry->rootPromise = entry->leafPromise = &promise;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  return e;
}

void RoutineScheduler::Arm(detail::WaitingPromise& promise, detail::WaitKind kind, double seconds,
                           std::function<bool()> condition) {
  detail::Wait& w = promise.wait;
  w.kind = kind;
  // IsReady compares against this frame, so even a wait of 0 seconds lasts until a later one. At
  // time 10, a wait of 0.5 gets the deadline 10.5.
  w.frame = clock_.frameCount();
  w.condition = std::move(condition);
  switch (kind) {
    case detail::WaitKind::ScaledSeconds: w.deadline = clock_.time() + seconds; break;
    case detail::WaitKind::RealtimeSeconds: w.deadline = clock_.realtimeSinceStartup() + seconds; break;
    default: w.deadline = 0; break;
  }
}

bool RoutineScheduler::IsReady(const detail::Wait& w, uint64_t frame) const {
  if (w.kind == detail::WaitKind::None) return true;
  if (frame <= w.frame) return false;  // never in the frame the wait began
  switch (w.kind) {
    // With a deadline of 0.5 and a time of 0.4999995, the slack gives 0.5000005 and the wait ends
    // now instead of a frame later.
    case detail::WaitKind::ScaledSeconds: return clock_.time() + kTimeSlack >= w.deadline;
    case detail::WaitKind::RealtimeSeconds: return clock_.realtimeSinceStartup() + kTimeSlack >= w.deadline;
    case detail::WaitKind::NextFrame: return true;
    case detail::WaitKind::Condition: return !w.condition || w.condition();
    case detail::WaitKind::None: break;
  }
  return true;
}

double RoutineScheduler::SecondsUntilNextWake() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& e : entries_) {
    if (e->dead || !e->leafPromise) continue;
    const detail::Wait& w = e->leafPromise->wait;
    switch (w.kind) {
      case detail::WaitKind::None:
      case detail::WaitKind::NextFrame: return 0;
      case detail::WaitKind::ScaledSeconds:
        // Turns scaled time into real time: 2 scaled seconds left at scale 0.5 are 4 real ones. At
        // scale 0 the wait can't end by itself and is left out.
        if (clock_.timeScale > 0) soonest = std::min(soonest, (w.deadline - clock_.time()) / clock_.timeScale);
        break;
      case detail::WaitKind::RealtimeSeconds:
        soonest = std::min(soonest, w.deadline - clock_.realtimeSinceStartup());
        break;
      case detail::WaitKind::Condition: break;
    }
  }
  // An overdue deadline gives a negative difference, reported as 0.
  return std::max(0.0, soonest);
}

void RoutineScheduler::Tick() {
  ++busy_;
  const uint64_t frame = clock_.frameCount();
  // Entries added during the loop are visited too; their waits began this frame, so they wait.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    if (!e.root || e.root.done()) {
      // A task that ran to its end outside of a resume (through a nested routine that never
      // waited) is only waiting to be freed.
      Kill(e);
      continue;
    }
    // Must come before the activity test, which dereferences owner; an expired token means that
    // pointer dangles.
    if (e.owner && e.ownerLife.expired()) {
      Kill(e);
      continue;
    }
    if (e.owner && e.stopsWithObject && !e.owner->gameObject().activeInHierarchy()) {
      Kill(e);
      continue;
    }
    bool ready = false;
    try {
      ready = IsReady(e.leafPromise->wait, frame);
    } catch (...) {
      // A wait condition that throws ends its routine (a task then faults as cancelled).
      Report("a wait condition threw: " + Describe(std::current_exception()));
      Kill(e);
      continue;
    }
    if (ready && !e.dead) Resume(e);
  }
  --busy_;
  CompactIfIdle();
}

// One call can run several coroutines: a nested routine that ends passes control to its parent,
// which runs on to its next wait. The leaf may therefore differ afterwards, while root stays the
// same.
void RoutineScheduler::Resume(Entry& e) {
  e.leafPromise->wait = {};  // lets go of the condition and what it captured
  e.resuming = true;
  e.leaf.resume();
  e.resuming = false;
  if (e.root && e.root.done()) {
    // Read before Kill destroys the promise holding the error. A nested routine's exception is
    // rethrown in its parent, so only one that escapes the root gets here.
    if (e.reportsErrors && e.rootPromise->error) Report(Describe(e.rootPromise->error));
    Kill(e);
  } else if (e.stopRequested) {
    Kill(e);
  }
}

void RoutineScheduler::Kill(Entry& e) {
  if (e.dead) return;
  if (e.resuming) {
    // Stopped from inside its own run: it goes when it next suspends.
    e.stopRequested = true;
    return;
  }
  // Marked before the destruction, so that a destructor stopping the same routine returns at the
  // top.
  e.dead = true;
  ++deadCount_;
  if (e.owner && !e.ownerLife.expired()) --e.owner->scheduledCount_;
  auto root = std::exchange(e.root, {});
  e.leaf = {};
  if (root) {
    ++busy_;
    // Destroys nested routines too, as each child is held by the awaiter in its parent's frame. A
    // task still pending faults here through its promise's destructor.
    root.destroy();
    --busy_;
  }
  // Only after the frame is gone, since the routine's body may use the callable's captures until
  // then.
  e.keepAlive.reset();
}

// Ids start at 1, so an empty handle matches nothing, and a handle works only with the component
// that started the routine.
void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id && e->owner == &owner && e->stopsWithObject) {
      Kill(*e);
      break;
    }
  CompactIfIdle();
}

void RoutineScheduler::StopAll(Component& owner, bool includeTasks) {
  // Goes by index because destructors run by Kill may start routines and grow entries_.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.owner == &owner && (includeTasks || e.stopsWithObject)) Kill(e);
  }
  CompactIfIdle();
}

void RoutineScheduler::Report(const std::string& message) {
  Log::Error("routine failed: " + message);
  if (onError) onError(message);
}

void RoutineScheduler::CompactIfIdle() {
  // The outermost caller does the work: a Stop made during Tick returns here, and Tick compacts at
  // its end.
  if (busy_ != 0 || deadCount_ == 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->dead; }), entries_.end());
  deadCount_ = 0;
}

}  // namespace Tessarine::Platform
