#pragma once
// Asynchronous work whose outcome is read on the main thread: a Task<T> is pending, then
// completed (with a result) or faulted (with an error message), once and for good.
//
// Two ways to make one:
// - A Promise<T> (a task completion source): SetResult / SetError, from any thread. The task's
//   state changes at once; whoever awaits it is resumed by the RoutineScheduler, on the main
//   thread, during a frame.
// - A coroutine returning Task<T> that uses co_await (waits, other tasks, routines) and
//   co_return. It starts at once and runs up to its first wait (a body without waits completes
//   before the call returns). After that the RoutineScheduler resumes it: when the coroutine
//   is a member function of a component, that component's scene scheduler, and the task is
//   cancelled (faults) if the component is destroyed; otherwise RoutineScheduler::Current().
//   Write task coroutines as member functions or free functions taking their arguments by
//   value; a capturing lambda would be gone before the task resumes.
//
// `co_await task` (in a routine or a task coroutine) resumes once the task is done and gives
// its result, or throws TaskError with its message when it faulted.
#include <atomic>
#include <concepts>
#include <coroutine>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/scene/Component.h"
#include "platform/motion/Routine.h"

namespace Tessarine::Platform {

class RoutineScheduler;

// The fault of an awaited task, or a result read from a task that has none.
class TaskError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

enum class TaskStatus : uint8_t { Pending, Completed, Faulted };

template <typename T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// Shared by the task, its promise and its awaiters. Set once, under the lock; read after an
// acquire of the status, when nothing can change any more.
template <typename T>
class TaskState {
 public:
  TaskStatus status() const { return status_.load(std::memory_order_acquire); }
  bool Complete(TaskValue<T> value) {
    std::lock_guard lock(mutex_);
    if (status_.load(std::memory_order_relaxed) != TaskStatus::Pending) return false;
    value_.emplace(std::move(value));
    status_.store(TaskStatus::Completed, std::memory_order_release);
    return true;
  }
  bool Fail(std::string message) {
    std::lock_guard lock(mutex_);
    if (status_.load(std::memory_order_relaxed) != TaskStatus::Pending) return false;
    error_ = std::move(message);
    status_.store(TaskStatus::Faulted, std::memory_order_release);
    return true;
  }
  const TaskValue<T>& value() const { return *value_; }
  const std::string& error() const { return error_; }

 private:
  std::mutex mutex_;
  std::atomic<TaskStatus> status_{TaskStatus::Pending};
  std::optional<TaskValue<T>> value_;
  std::string error_;
};

template <typename T>
struct TaskAwaiter {
  std::shared_ptr<TaskState<T>> state;
  bool await_ready() const noexcept { return !state || state->status() != TaskStatus::Pending; }
  template <WaitingPromiseType P>
  void await_suspend(std::coroutine_handle<P> self) {
    Suspend(self, self.promise(), WaitKind::Condition, 0,
            [s = state] { return s->status() != TaskStatus::Pending; });
  }
  T await_resume() const {
    if (!state) throw TaskError("awaited an empty task");
    if (state->status() == TaskStatus::Faulted) throw TaskError(state->error());
    if constexpr (std::is_void_v<T>) {
      return;
    } else {
      return state->value();
    }
  }
};

template <typename T>
class TaskPromise;

std::string DescribeCurrentException();
RoutineEntry& AdoptTask(RoutineScheduler* scheduler, Component* owner, std::coroutine_handle<> self,
                        WaitingPromise& promise);
RoutineScheduler* CurrentScheduler();

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Value = detail::TaskValue<T>;

  // An empty task: never done; awaiting it throws.
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  bool IsValid() const { return state_ != nullptr; }
  bool IsCompleted() const { return state_ && state_->status() == detail::TaskStatus::Completed; }
  bool IsFaulted() const { return state_ && state_->status() == detail::TaskStatus::Faulted; }
  bool IsDone() const { return state_ && state_->status() != detail::TaskStatus::Pending; }

  // The result of a completed task; TaskError when it faulted or is still pending.
  const Value& Result() const
    requires(!std::is_void_v<T>)
  {
    if (!IsCompleted()) throw TaskError(IsFaulted() ? state_->error() : "the task has no result yet");
    return state_->value();
  }
  // The error message of a faulted task, else empty.
  std::string Error() const { return IsFaulted() ? state_->error() : std::string(); }

  static Task FromResult(Value value)
    requires(!std::is_void_v<T>)
  {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->Complete(std::move(value));
    return Task(std::move(state));
  }
  static Task Completed()
    requires std::is_void_v<T>
  {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->Complete({});
    return Task(std::move(state));
  }
  static Task FromError(std::string message) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->Fail(std::move(message));
    return Task(std::move(state));
  }

  detail::TaskAwaiter<T> operator co_await() const { return {state_}; }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

// The producing side of a task. Copies share one task; it may be fulfilled from any thread,
// the first outcome wins, and a task whose every promise copy is dropped unfulfilled faults
// ("the promise was abandoned") instead of waiting for ever.
template <typename T = void>
class Promise {
 public:
  using Value = detail::TaskValue<T>;

  Promise() : keeper_(std::make_shared<Keeper>()) {}

  Task<T> GetTask() const { return Task<T>(keeper_->state); }
  bool SetResult(Value value)
    requires(!std::is_void_v<T>)
  {
    return keeper_->state->Complete(std::move(value));
  }
  bool SetResult()
    requires std::is_void_v<T>
  {
    return keeper_->state->Complete({});
  }
  bool SetError(std::string message) { return keeper_->state->Fail(std::move(message)); }

 private:
  struct Keeper {
    std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
    ~Keeper() { state->Fail("the promise was abandoned"); }
  };
  std::shared_ptr<Keeper> keeper_;
};

namespace detail {

template <typename T>
class TaskPromiseBase : public WaitingPromise {
 public:
  // A coroutine that is not a component's member: the thread's current scheduler.
  TaskPromiseBase() : scheduler_(CurrentScheduler()) {}
  // A member coroutine of a component (its object is the first argument): that component
  // owns the task and its scene's scheduler drives it.
  template <typename Self, typename... Args>
    requires std::derived_from<std::remove_cvref_t<Self>, Component>
  explicit TaskPromiseBase(Self& self, Args&&...)
      : owner_(const_cast<Component*>(static_cast<const Component*>(&self))), scheduler_(self.routineScheduler()) {}
  ~TaskPromiseBase() override { state_->Fail("the task was cancelled"); }

  Task<T> get_return_object() { return Task<T>(state_); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool registered;
    // A task that never waited frees itself; one the scheduler drives is freed by it.
    bool await_ready() noexcept { return !registered; }
    void await_suspend(std::coroutine_handle<>) noexcept {}
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {entry != nullptr}; }
  void unhandled_exception() { state_->Fail(DescribeCurrentException()); }
  RoutineEntry& Register(std::coroutine_handle<> self) override { return AdoptTask(scheduler_, owner_, self, *this); }

 protected:
  std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
  Component* owner_ = nullptr;
  RoutineScheduler* scheduler_ = nullptr;
};

template <typename T>
class TaskPromise : public TaskPromiseBase<T> {
 public:
  using TaskPromiseBase<T>::TaskPromiseBase;
  void return_value(T value) { this->state_->Complete(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
 public:
  using TaskPromiseBase<void>::TaskPromiseBase;
  void return_void() { state_->Complete({}); }
};

}  // namespace detail

}  // namespace Tessarine::Platform
