#pragma once
// Routines: coroutines started on a component that wait across frames.
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);               // scaled time
//     co_await WaitUntil([&] { return isReady; });  // tested at once, then once a frame
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait; the scene's RoutineScheduler resumes it on a
// later frame. A wait never ends in the frame it began in. `co_await Other()` runs another
// routine to its end inside this one; `co_await task` waits for a Task (platform/Task.h).
//
// g++ 12 destroys the temporaries of a co_await operand twice. A condition lambda may therefore
// capture only by reference ([&], [this], plain pointers); one that owns memory (a shared_ptr,
// a string) must be built as a named local first: `WaitUntil loaded(...); co_await loaded;`.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Tessarine::Platform {

class RoutineScheduler;

// Names a started routine, for StopRoutine. Empty when nothing was started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

struct RoutineEntry;

enum class WaitKind : uint8_t { None, ScaledSeconds, RealtimeSeconds, NextFrame, Condition };

struct Wait {
  WaitKind kind = WaitKind::None;
  double deadline = 0;  // on the scaled or the real time line
  uint64_t frame = 0;   // the clock's frame when the wait began
  std::function<bool()> condition;
};

// What every coroutine the scheduler drives keeps: its wait, its place in the scheduler and,
// for a nested routine, the coroutine waiting for it.
class WaitingPromise {
 public:
  virtual ~WaitingPromise() = default;
  // The entry this coroutine suspends under; a task coroutine registers on its first wait.
  virtual RoutineEntry& Register(std::coroutine_handle<> self);

  Wait wait;
  RoutineEntry* entry = nullptr;
  std::coroutine_handle<> continuation;
  WaitingPromise* caller = nullptr;
  std::exception_ptr error;
};

template <typename P>
concept WaitingPromiseType = std::derived_from<P, WaitingPromise>;

// Arms the wait of a suspending coroutine; throws when no scheduler can resume it.
void Suspend(std::coroutine_handle<> self, WaitingPromise& promise, WaitKind kind, double seconds,
             std::function<bool()> condition);
RoutineEntry& EntryOf(std::coroutine_handle<> self, WaitingPromise& promise);
void SetLeaf(RoutineEntry& entry, std::coroutine_handle<> leaf, WaitingPromise* promise) noexcept;

}  // namespace detail

// Waits this many seconds of scaled game time (never less than one frame).
struct WaitForSeconds {
  explicit WaitForSeconds(float seconds_) : seconds(seconds_) {}
  bool await_ready() const noexcept { return false; }
  template <detail::WaitingPromiseType P>
  void await_suspend(std::coroutine_handle<P> self) {
    detail::Suspend(self, self.promise(), detail::WaitKind::ScaledSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
  float seconds;
};

// Waits this many real seconds, whatever the time scale (never less than one frame).
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float seconds_) : seconds(seconds_) {}
  bool await_ready() const noexcept { return false; }
  template <detail::WaitingPromiseType P>
  void await_suspend(std::coroutine_handle<P> self) {
    detail::Suspend(self, self.promise(), detail::WaitKind::RealtimeSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
  float seconds;
};

// Waits until the next frame.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  template <detail::WaitingPromiseType P>
  void await_suspend(std::coroutine_handle<P> self) {
    detail::Suspend(self, self.promise(), detail::WaitKind::NextFrame, 0, {});
  }
  void await_resume() const noexcept {}
};

// Waits until the condition holds: tested at once, then once a frame.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition_) : condition(std::move(condition_)) {}
  bool await_ready() const { return condition(); }
  template <detail::WaitingPromiseType P>
  void await_suspend(std::coroutine_handle<P> self) {
    detail::Suspend(self, self.promise(), detail::WaitKind::Condition, 0, std::move(condition));
  }
  void await_resume() const noexcept {}
  std::function<bool()> condition;
};

// Waits while the condition holds: tested at once, then once a frame.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> condition_) : condition(std::move(condition_)) {}
  bool await_ready() const { return !condition(); }
  template <detail::WaitingPromiseType P>
  void await_suspend(std::coroutine_handle<P> self) {
    detail::Suspend(self, self.promise(), detail::WaitKind::Condition, 0, [c = std::move(condition)] { return !c(); });
  }
  void await_resume() const noexcept {}
  std::function<bool()> condition;
};

// The return type of a routine. Lazy: nothing runs until it is started on a component or
// awaited by another routine or task.
class [[nodiscard]] Routine {
 public:
  struct promise_type : detail::WaitingPromise {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        auto& p = self.promise();
        if (!p.continuation) return std::noop_coroutine();
        detail::SetLeaf(*p.entry, p.continuation, p.caller);
        return p.continuation;
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

  // Runs another routine to its end inside this one; its exception comes through here.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct Routine::NestedAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
  template <detail::WaitingPromiseType P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
    detail::RoutineEntry& entry = detail::EntryOf(parent, parent.promise());
    auto& cp = child.handle_.promise();
    cp.entry = &entry;
    cp.continuation = parent;
    cp.caller = &parent.promise();
    detail::SetLeaf(entry, child.handle_, &cp);
    return child.handle_;
  }
  void await_resume() {
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
  }
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// A callable that makes a routine (a lambda with captures): started through the overload that
// keeps the callable, and its captures, alive as long as the routine runs.
template <typename F>
concept RoutineMaker = std::is_invocable_r_v<Routine, F&> && !std::same_as<std::decay_t<F>, Routine>;

}  // namespace Tessarine::Platform
