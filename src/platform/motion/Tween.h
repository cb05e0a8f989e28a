#pragma once
// Tweens: values that move over time towards a target, with an ease, a delay, loops, an id
// and callbacks; and sequences of them. The scene's TweenManager runs them once a frame.
//
//   Scale(button.transform(), 1.0f, 0.25f).SetEase(Ease::OutBack).SetId(TWEEN_ID_LOBBY_SCREEN);
//   Sequence seq = NewSequence(*this);
//   seq.Append(LocalMoveX(panelA, -width, 0.3f).SetEase(Ease::InQuad))
//      .Join(LocalMoveX(panelB, 0, 0.3f).SetEase(Ease::InQuad))
//      .OnComplete([this] { OnSlideDone(); });
//
// In the manner of the library the game was designed with:
// - A tween takes its start value when it starts (after its delay, or when a sequence
//   reaches it), so chained tweens of one property follow on from each other.
// - The default ease is OutQuad (TweenManager::defaultEase); sequences default to Linear.
// - A tween runs from the manager's next tick: one created during a tick (in a callback)
//   starts on the following one. A zero-length tween jumps to its end and completes at that
//   next tick, so callbacks set after creation still run.
// - A tween dies silently, without callbacks and without touching its target again, once
//   its target or owner is destroyed; a sequence dies the same way when the target or owner
//   of any tween in it, or its own owner, is destroyed.
// - Handles are weak: after a tween has ended or been killed every call on its handle does
//   nothing and IsActive() is false.
// - Inside a sequence a tween's delay shifts its place on the sequence's timeline, endless
//   loops count as one, and the tween can no longer be killed or found by id on its own.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/motion/Ease.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class Component;
class GameObject;
class Scene;
class Transform;
class TweenManager;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop runs backwards
  Incremental,  // each loop continues from where the last one ended (tweens only)
};

// What a tween's life is bound to: a component, an object, or an object's transform.
class TweenOwner {
 public:
  TweenOwner(const Component& component);  // NOLINT: implicit on purpose
  TweenOwner(const GameObject& object);     // NOLINT
  TweenOwner(const Transform& transform);   // NOLINT
  Scene* scene() const { return scene_; }
  const std::weak_ptr<char>& life() const { return life_; }

 private:
  Scene* scene_ = nullptr;
  std::weak_ptr<char> life_;
};

// The settings and controls shared by tweens and sequences; every setter returns the handle
// for chaining.
template <typename Self>
class TweenControls {
 public:
  Self& SetEase(Ease ease);
  // Waits this long before starting (once, not per loop).
  Self& SetDelay(float seconds);
  // Plays loops times (-1: for ever).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  Self& SetId(int id);
  // With true, runs on unscaled time, whatever the time scale.
  Self& SetUpdate(bool independentOfTimeScale);
  // The end value is taken as an offset from the start value.
  Self& SetRelative(bool relative = true);
  Self& OnStart(std::function<void()> callback);     // when it first starts, after its delay
  Self& OnUpdate(std::function<void()> callback);    // after every step
  Self& OnComplete(std::function<void()> callback);  // when it reaches its end
  Self& OnKill(std::function<void()> callback);      // when it is killed or completes

  // Running (possibly still in its delay), neither ended nor killed.
  bool IsActive() const;
  // Stops it; with complete it first jumps to its end (an endless tween to the end of its
  // current loop) and runs OnComplete. OnKill runs either way.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  // One loop, or all loops (-1 when endless); the delay is not counted.
  float Duration(bool includeLoops = true) const;

 protected:
  TweenControls() = default;
  explicit TweenControls(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  Self& self() { return static_cast<Self&>(*this); }
  std::weak_ptr<detail::TweenCore> core_;
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

 private:
  friend class Sequence;
};

// A timeline of tweens, intervals and callbacks, played as one tween. It can be filled until
// it starts; a tween put into it leaves the manager's own list.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

  // Adds at the end.
  Sequence& Append(const Tween& tween);
  // Adds at the start time of the last tween, interval or callback added.
  Sequence& Join(const Tween& tween);
  // Adds at a time from the sequence's start (the sequence grows to hold it).
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything in it later by seconds.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

  // A sequence is a tween, to nest it in another.
  operator Tween() const { return Tween(core_); }  // NOLINT: implicit on purpose
};

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

// The value types a tween can carry.
template <typename T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

// Moves in world space: to a point, or along one axis.
Tween Move(Transform& target, Vec3 to, float duration);
Tween MoveX(Transform& target, float to, float duration);
Tween MoveY(Transform& target, float to, float duration);
// Moves in the parent's space (localPosition).
Tween LocalMove(Transform& target, Vec3 to, float duration);
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
// Scales: all three axes alike, to a vector, or one axis.
Tween Scale(Transform& target, float to, float duration);
Tween Scale(Transform& target, Vec3 to, float duration);
Tween ScaleX(Transform& target, float to, float duration);
Tween ScaleY(Transform& target, float to, float duration);
// Turns about z to an angle in degrees, the short way round: world or local rotation.
Tween Rotate(Transform& target, float toDegrees, float duration);
Tween LocalRotate(Transform& target, float toDegrees, float duration);
// Turns the local rotation about z by an angle in degrees, any amount (360 with endless
// Restart or Incremental loops: a steady spin).
Tween RotateBy(Transform& target, float byDegrees, float duration);
// Shakes the local position in x and y and returns to it: vibrato shakes a second, each to a
// random point at distance strength whose direction turns by about 180 degrees plus or minus
// randomness (0 to 180) from the last; with fadeOut the strength falls to 0. Uses the scene's
// Random service.
Tween ShakePosition(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
// Moves along a cubic Bézier curve from the position at start through the pull of two control
// points to end, at a steady speed along the curve: world or local space.
Tween MoveBezier(Transform& target, Vec3 control1, Vec3 control2, Vec3 end, float duration);
Tween LocalMoveBezier(Transform& target, Vec3 control1, Vec3 control2, Vec3 end, float duration);

// Runs a value from one end to the other, calling onStep with each new value.
template <Tweenable T>
Tween TweenValue(TweenOwner owner, T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onStep);
// Tweens any property through a getter and a setter; the owner is what they touch, so the
// tween dies with it. Fades, colours, fills and scroll positions are thin overloads of this.
template <Tweenable T>
Tween TweenProperty(TweenOwner owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration);

// A new empty sequence bound to an owner.
Sequence NewSequence(TweenOwner owner);

}  // namespace Tessarine::Platform
