/*
 * Creates tweens and sequences, and works out what they show at a given point of their play time.
 * The free functions build a core, and Launch or NewSequence hands it to the scene's TweenManager;
 * the returned handles hold it weakly, so calls on a tween that is gone do nothing. A plain
 * tween's Goto turns elapsed time into a loop and an eased progress for Apply. A sequence's Goto
 * instead renders the span between its last position and the new one, passing local times to its
 * items. Sequences must be filled before they start, with tweens that have not started either.
 */
#include "platform/motion/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/motion/TweenCore.h"
#include "platform/motion/TweenManager.h"

namespace Tessarine::Platform {

namespace detail {

// Splits elapsed time into a loop index and the progress within it. With a duration of 2 and three
// loops, 3.5 gives loop 1 and progress 0.75, which Yoyo mirrors to 0.25.
void TweenCore::LoopPoint(double at, int& loop, float& progress) const {
  const double d = duration;
  // A tween without length shows the end of its last loop straight away; the division below would
  // fail for it.
  if (d <= 0) {
    loop = loops < 0 ? 0 : loops - 1;
    progress = 1;
  } else if (loops >= 0 && at >= d * loops) {
    // The exact end belongs to the last loop. With duration 2 and three loops, time 6 would
    // otherwise become loop 3 at progress 0 and snap back to the start.
    loop = loops - 1;
    progress = 1;
  } else {
    const double whole = std::floor(at / d);
    // An endless tween only needs the parity of its loop, and Incremental loops a count that
    // stays within an int for any real play time.
    loop = static_cast<int>(std::min(whole, 1.0e9));
    progress = static_cast<float>((at - whole * d) / d);
  }
  // Odd loops run backwards, so a Yoyo tween with an even number of loops ends at its start value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
}

void Tweener::Goto(double at, bool) {
  EnsureStartup();
  int loop = 0;
  float progress = 0;
  LoopPoint(at, loop, progress);
  // Only Incremental passes the loop on, making each loop continue from where the one before
  // ended.
  Apply(EaseValue(ease, progress), loopType == LoopType::Incremental ? loop : 0);
}

void SequenceCore::Add(Item item) {
  // upper_bound places the item after those with the same start, so items starting together keep
  // the order in which they were added.
  auto at = std::upper_bound(items.begin(), items.end(), item.start,
                             [](double start, const Item& other) { return start < other.start; });
  // Read before the item is moved from below. An item that ends inside the present duration leaves
  // it unchanged.
  duration = std::max(duration, static_cast<float>(item.start + item.length));
  items.insert(at, std::move(item));
}

// Moving each item by the same amount keeps the list sorted, as Add needs it.
void SequenceCore::Shift(double seconds) {
  for (auto& item : items) item.start += seconds;
  duration += static_cast<float>(seconds);
}

// Maps a time within a loop to a place on the timeline, mirrored in odd Yoyo loops: with a
// duration of 4, time 1 becomes 3. The sequence's own ease then bends the whole timeline, on top
// of the eases of its items.
double SequenceCore::TimelinePoint(int loop, double inLoop) const {
  const double d = duration;
  const double q = (loopType == LoopType::Yoyo && loop % 2 == 1) ? d - inLoop : inLoop;
  if (ease == Ease::Linear || d <= 0) return q;
  return d * EaseValue(ease, static_cast<float>(q / d));
}

void SequenceCore::Goto(double at, bool withCallbacks) {
  EnsureStartup();
  const double d = duration;
  // Nothing rendered yet. Starting from -1 rather than 0 lets callbacks placed at time 0 fall
  // inside the first span.
  if (renderedLoop_ < 0) {
    renderedLoop_ = 0;
    renderedAt_ = -1;
  }
  // All items sit at time 0 and play in a single span; a repeated call covers 0 to 0 and triggers
  // no callback again.
  if (d <= 0) {
    RenderSpan(renderedAt_, 0, withCallbacks);
    renderedAt_ = 0;
    return;
  }
  int targetLoop = 0;
  double inLoop = 0;
  if (loops >= 0 && at >= d * loops) {
    targetLoop = loops - 1;
    inLoop = d;
  } else {
    const double whole = std::floor(at / d);
    targetLoop = static_cast<int>(std::min(whole, 1.0e9));
    inLoop = at - whole * d;
  }
  if (targetLoop < renderedLoop_) {
    // Sent back to an earlier loop (a parent sequence rewinds it): start over from the start.
    RenderSpan(renderedAt_, 0, false);
    renderedLoop_ = 0;
    renderedAt_ = 0;
  }
  // Finishes each loop passed since the last call, so a long frame skips no callbacks. With
  // duration 2, going from time 1 to 5 completes loops 0 and 1, then renders loop 2 up to 1.
  while (renderedLoop_ < targetLoop) {
    const double end = TimelinePoint(renderedLoop_, d);
    RenderSpan(renderedAt_, end, withCallbacks);
    // A callback may have killed the sequence during the span.
    if (killed) return;
    ++renderedLoop_;
    // A Yoyo loop goes on from the turning point. Other loops jump back to the start, and -1 makes
    // callbacks at time 0 play again.
    if (loopType == LoopType::Yoyo) {
      renderedAt_ = end;
    } else {
      Rewind();
      renderedAt_ = -1;
    }
  }
  const double to = TimelinePoint(targetLoop, inLoop);
  RenderSpan(renderedAt_, to, withCallbacks);
  renderedAt_ = to;
}

// Spans leave out their starting point and include their end, in both directions. Going from 1 to
// 2 plays a callback at 2 but not one at 1, and the next span does not repeat it; a Yoyo turn
// therefore plays a callback at the turning point once.
void SequenceCore::RenderSpan(double from, double to, bool withCallbacks) {
  if (to >= from) {
    for (auto& item : items) {
      if (!item.tween) {
        if (withCallbacks && item.callback && item.start > from && item.start <= to) item.callback();
      } else {
        const double end = item.start + item.length;
        if (item.start > to) continue;
        if (end <= from && item.lastLocal >= item.length) continue;  // shown at its end already
        // Clamping lands an item that was overtaken exactly on its end: start 1 and length 2,
        // rendered at 5, gives local time 2.
        RenderItem(item, std::clamp(to - item.start, 0.0, item.length), withCallbacks);
      }
      if (killed) return;  // a callback killed the sequence
    }
  } else {
    // Backwards, items are visited from last to first, so where several tween the same property
    // the earliest has the final say.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      Item& item = *it;
      if (!item.tween) {
        if (withCallbacks && item.callback && item.start >= to && item.start < from) item.callback();
      } else {
        const double end = item.start + item.length;
        // An item that ended before the new position keeps showing its end.
        if (end < to) continue;
        if (item.start >= from && item.lastLocal <= 0) continue;  // at its start already, or never shown
        RenderItem(item, std::clamp(to - item.start, 0.0, item.length), withCallbacks);
      }
      if (killed) return;
    }
  }
}

// Shows an item's tween at a local time and raises the events that its place in the sequence calls
// for; withCallbacks off moves it silently.
void SequenceCore::RenderItem(Item& item, double local, bool withCallbacks) {
  TweenCore& t = *item.tween;
  if (withCallbacks && !t.playedOnce) {
    t.playedOnce = true;
    t.EnsureStartup();
    if (t.onStart) t.onStart();
  }
  t.Goto(local, withCallbacks);
  if (withCallbacks && t.onUpdate) t.onUpdate();
  // Fires only on the step that reaches the end. The initial lastLocal of -1 lets an item of zero
  // length complete as well.
  if (withCallbacks && local >= item.length && item.lastLocal < item.length && t.onComplete) t.onComplete();
  item.lastLocal = local;
}

// Returns shown items to their start without callbacks, last to first, so the earliest tween of a
// shared property is applied last. Items never shown are left alone, as Goto would start them up
// too soon.
void SequenceCore::Rewind() {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->tween && it->lastLocal > 0) {
      it->tween->Goto(0, false);
      it->lastLocal = 0;
    }
}

namespace {

Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
float Add(float a, float b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <Tweenable T>
class PropertyTween final : public Tweener {
 public:
  // Stays empty when from is set, because Startup then does not call it.
  std::function<T()> getter;
  std::function<void(T)> setter;
  // With relative set, this is an offset from the start value.
  T endValue{};
  std::optional<T> from;
  bool shortestAngle = false;

  void Startup() override {
    // The start is read when the tween starts up, not when it is created, so a tween later in a
    // sequence carries on from whatever the earlier ones left.
    start_ = from ? *from : getter();
    target_ = relative ? Add(start_, endValue) : endValue;
    // From 350 to 10 degrees the remainder of -340 is 20, so the start becomes -10 and the turn
    // covers 20 degrees instead of 340.
    if constexpr (std::is_same_v<T, float>) {
      // The short way round; the start moves to its equal angle so that the end is exact.
      if (shortestAngle) start_ = target_ - std::remainder(target_ - start_, 360.0f);
    }
  }
  // Whole loops are added to the factor: loop 2 at 0.5 asks Lerp for 2.5 times the distance. This
  // relies on Lerp not clamping its factor.
  void Apply(float eased, int increments) override { setter(Lerp(start_, target_, eased + static_cast<float>(increments))); }

 private:
  T start_{};
  T target_{};
};

// Draws its random offsets once in Startup; Apply then moves in straight lines from one to the
// next, ending at the original position.
class ShakeTween final : public Tweener {
 public:
  Transform* target = nullptr;
  float strength = 0;
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;

  void Startup() override {
    origin_ = target->localPosition;
    // vibrato counts offsets per second: 10 over half a second gives 5, four random ones and the
    // final return. The minimum of 2 keeps the division by shakes - 1 below valid.
    const int shakes = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    Random& random = manager->random();
    offsets_.clear();
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < shakes - 1; ++i) {
      // Each shake points roughly opposite to the last: after 30 degrees comes -150, give or take
      // the spread. A randomness of 0 shakes along a single line.
      if (i > 0) angle = angle - 180.0f + random.Range(-spread, spread);
      // With 5 shakes the fading reach goes through 4/4, 3/4, 2/4 and 1/4 of the strength.
      const float reach = fadeOut ? strength * static_cast<float>(shakes - 1 - i) / static_cast<float>(shakes - 1)
                                  : strength;
      const float radians = angle * 3.14159265358979323846f / 180.0f;
      offsets_.push_back({std::cos(radians) * reach, std::sin(radians) * reach, 0});
    }
    offsets_.push_back({0, 0, 0});  // back where it started
  }
  void Apply(float eased, int) override {
    const int n = static_cast<int>(offsets_.size());
    // Splits progress evenly over the n segments. With 5 offsets, 0.5 gives x = 2.5, halfway
    // between offsets 1 and 2. At 1, x is 5 and the index is capped at 4, which yields the last
    // offset.
    const float x = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(n);
    const int i = std::min(static_cast<int>(x), n - 1);
    const Vec3 a = i == 0 ? Vec3{} : offsets_[static_cast<size_t>(i - 1)];
    const Vec3 b = offsets_[static_cast<size_t>(i)];
    // Written from the stored origin, so changes made to the position by others during the shake
    // are overwritten.
    target->localPosition = origin_ + Lerp(a, b, x - static_cast<float>(i));
  }

 private:
  Vec3 origin_;
  std::vector<Vec3> offsets_;
};

// Follows a cubic curve from the target's position at start-up to end. The control points and end
// are in local or world space, as local says.
class BezierTween final : public Tweener {
 public:
  Transform* target = nullptr;
  bool local = false;
  Vec3 control1, control2, end;

  void Startup() override {
    start_ = local ? target->localPosition : target->position();
    // Builds a table of the curve's length up to each of 64 evenly spaced parameters, which
    // ParameterAt searches.
    lengths_[0] = 0;
    Vec3 last = start_;
    for (size_t i = 1; i < lengths_.size(); ++i) {
      const Vec3 p = Point(static_cast<float>(i) / kSegments);
      lengths_[i] = lengths_[i - 1] + (p - last).Length();
      last = p;
    }
  }
  void Apply(float eased, int) override {
    const Vec3 p = Point(ParameterAt(eased));
    if (local) target->localPosition = p;
    else target->SetPosition(p);
  }

 private:
  static constexpr int kSegments = 64;

  Vec3 Point(float t) const {
    const float u = 1 - t;
    return start_ * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) + end * (t * t * t);
  }
  // The curve's parameter at a fraction of its length, so that the speed along it is steady.
  // Overshooting eases run on along the curve's polynomial.
  float ParameterAt(float fraction) const {
    // Finds the segment holding the wanted length and interpolates in it. With a total of 10 and
    // fraction 0.3, the wanted length is 3; between entries 20 at 2.8 and 21 at 3.2 that gives
    // 20.5 / 64, about 0.32.
    const float total = lengths_.back();
    if (fraction <= 0 || fraction >= 1 || total <= 0) return fraction;
    const float want = fraction * total;
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
    // At least 1, so that the entry before it exists.
    const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
    const float span = lengths_[i] - lengths_[i - 1];
    const float within = span > 0 ? (want - lengths_[i - 1]) / span : 0;
    return (static_cast<float>(i - 1) + within) / kSegments;
  }

  Vec3 start_;
  std::array<float, kSegments + 1> lengths_{};
};

// Returns null after logging when the owner has no scene or its scene has no manager; callers then
// hand back an empty handle.
TweenManager* ManagerOf(const TweenOwner& owner) {
  TweenManager* manager = owner.scene() ? owner.scene()->Service<TweenManager>() : nullptr;
  if (!manager) Log::Error("tween: the scene has no TweenManager; the tween does not run");
  return manager;
}

Tween Launch(const TweenOwner& owner, std::shared_ptr<TweenCore> core, float duration) {
  TweenManager* manager = ManagerOf(owner);
  if (!manager) return {};
  core->duration = std::max(0.0f, duration);
  // Copied now, so a later change of the default does not reach this tween, while SetEase on the
  // returned handle still can.
  core->ease = manager->defaultEase;
  core->links.push_back(owner.life());
  manager->Adopt(core);
  return Tween(core);
}

template <Tweenable T>
Tween Property(TweenOwner owner, std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
               bool shortestAngle = false) {
  auto core = std::make_shared<PropertyTween<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->endValue = to;
  core->shortestAngle = shortestAngle;
  return Launch(owner, std::move(core), duration);
}

// Reads and writes one axis of a vector property.
template <typename Get, typename Set>
Tween Axis(Transform& t, int axis, float to, float duration, Get get, Set set) {
  // The vector is read afresh at each step and only one axis replaced, so MoveX and MoveY can run
  // on one target together. Any axis but 0 means y.
  return Property<float>(
      t, [&t, axis, get] { const Vec3 v = get(t); return axis == 0 ? v.x : v.y; },
      [&t, axis, get, set](float value) {
        Vec3 v = get(t);
        (axis == 0 ? v.x : v.y) = value;
        set(t, v);
      },
      to, duration);
}

Vec3 WorldPosition(Transform& t) { return t.position(); }
void SetWorldPosition(Transform& t, Vec3 v) { t.SetPosition(v); }
Vec3 LocalPosition(Transform& t) { return t.localPosition; }
void SetLocalPosition(Transform& t, Vec3 v) { t.localPosition = v; }
Vec3 LocalScale(Transform& t) { return t.localScale; }
void SetLocalScale(Transform& t, Vec3 v) { t.localScale = v; }

}  // namespace
}  // namespace detail

// Tied to the component's own life, while the other two constructors use the life of the game
// object.
TweenOwner::TweenOwner(const Component& component)
    : scene_(&component.scene()), life_(component.LifeToken()) {}
TweenOwner::TweenOwner(const GameObject& object) : scene_(&object.scene()), life_(object.LifeToken()) {}
TweenOwner::TweenOwner(const Transform& transform)
    : scene_(&transform.gameObject().scene()), life_(transform.gameObject().LifeToken()) {}

template <typename Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
  if (auto core = core_.lock()) core->ease = ease;
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  if (auto core = core_.lock()) {
    // For a nested tween the delay has already been built into its start time in the sequence.
    if (core->nested || core->playedOnce) Log::Warn("tween: a delay set after the tween started is ignored");
    else core->delay = std::max(0.0f, seconds);
  }
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  if (auto core = core_.lock()) {
    if (core->nested || core->playedOnce) {
      Log::Warn("tween: loops set after the tween started are ignored");
    } else {
      // Any negative count means endless and is stored as -1; 0 becomes a single loop.
      core->loops = loops < 0 ? -1 : std::max(1, loops);
      core->loopType = type;
    }
  }
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetId(int id) {
  if (auto core = core_.lock()) core->id = id;
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetUpdate(bool independentOfTimeScale) {
  if (auto core = core_.lock()) core->independentUpdate = independentOfTimeScale;
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
  // PropertyTween reads this in Startup, when it works out its target, so it has to be set before
  // then.
  if (auto core = core_.lock()) core->relative = relative;
  return self();
}

template <typename Self>
Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
  // Replaces a callback set earlier; each event holds one.
  if (auto core = core_.lock()) core->onStart = std::move(callback);
  return self();
}

template <typename Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
  if (auto core = core_.lock()) core->onUpdate = std::move(callback);
  return self();
}

template <typename Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
  if (auto core = core_.lock()) core->onComplete = std::move(callback);
  return self();
}

template <typename Self>
Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
  if (auto core = core_.lock()) core->onKill = std::move(callback);
  return self();
}

template <typename Self>
bool TweenControls<Self>::IsActive() const {
  auto core = core_.lock();
  // A killed core may still be held somewhere for a while, so a successful lock alone does not
  // mean the tween is active.
  return core && !core->killed && !core->dying;
}

template <typename Self>
void TweenControls<Self>::Kill(bool complete) {
  auto core = core_.lock();
  if (!core || !core->manager) return;
  // Its sequence still holds it as an item and would go on rendering it.
  if (core->nested) {
    Log::Warn("tween: a tween inside a sequence is killed with its sequence");
    return;
  }
  core->manager->KillTween(*core, complete);
}

template <typename Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
  auto core = core_.lock();
  if (!core) return 0;
  if (!includeLoops) return core->duration;
  // The delay is not included. A duration of 2 with three loops gives 6, and an endless tween
  // gives -1.
  return core->loops < 0 ? -1.0f : core->duration * static_cast<float>(core->loops);
}

// The member templates are defined only in this source file, so another handle type needs its own
// instantiation here.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

namespace {

// The sequence behind a handle, if it may still be filled.
std::shared_ptr<detail::SequenceCore> Fillable(const std::weak_ptr<detail::TweenCore>& handle) {
  // A handle that is gone, or is not a sequence, gives null without a warning.
  auto core = std::dynamic_pointer_cast<detail::SequenceCore>(handle.lock());
  if (!core) return nullptr;
  if (core->killed || core->dying || core->playedOnce || core->nested) {
    Log::Warn("sequence: it can only be filled before it starts");
    return nullptr;
  }
  return core;
}

void InsertTween(detail::SequenceCore& sequence, const std::shared_ptr<detail::TweenCore>& tween, double at) {
  if (!tween || tween.get() == &sequence || tween->killed || tween->dying || tween->nested || tween->playedOnce ||
      tween->manager != sequence.manager) {
    Log::Warn("sequence: only a new tween that is in no other sequence can be added");
    return;
  }
  tween->nested = true;
  // An endless tween has no end to place on the timeline, so it plays once. This must be settled
  // before FullDuration is read for the item.
  if (tween->loops < 0) tween->loops = 1;
  // The delay becomes part of the item's start: inserted at 2 with a delay of 0.5 and a length of
  // 1, it runs from 2.5 to 3.5.
  const double start = std::max(0.0, at) + tween->delay;
  tween->delay = 0;
  tween->delayDone = true;
  // Leaves out the delay, so a tween joined next counts from the same insertion time and adds its
  // own delay.
  sequence.lastInsertTime = std::max(0.0, at);
  // The sequence takes on the life tokens of its tweens' owners besides its own.
  sequence.links.insert(sequence.links.end(), tween->links.begin(), tween->links.end());
  // The -1 marks the item as never shown.
  sequence.Add({start, tween->FullDuration(), tween, {}, -1});
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  if (auto s = Fillable(core_)) InsertTween(*s, tween.core_.lock(), s->duration);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // Starts alongside whatever was added last, even when that was an interval or a callback.
  if (auto s = Fillable(core_)) InsertTween(*s, tween.core_.lock(), s->lastInsertTime);
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  if (auto s = Fillable(core_)) InsertTween(*s, tween.core_.lock(), atTime);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto s = Fillable(core_)) {
    // A Join after the interval lands at the start of the gap: with a duration of 2 and an
    // interval of 1, it starts at 2 while the sequence now lasts 3.
    s->lastInsertTime = s->duration;
    s->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto s = Fillable(core_)) {
    s->Shift(std::max(0.0f, seconds));
    // A following Join starts at 0, within the new gap, not beside the shifted items.
    s->lastInsertTime = 0;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto s = Fillable(core_)) {
    s->lastInsertTime = s->duration;
    s->Add({s->duration, 0, nullptr, std::move(callback), -1});
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (auto s = Fillable(core_)) {
    const double at = std::max(0.0f, atTime);
    s->lastInsertTime = at;
    // A callback placed beyond the end extends the sequence: at 5 in a sequence of 3, the duration
    // becomes 5.
    s->Add({at, 0, nullptr, std::move(callback), -1});
  }
  return *this;
}

using detail::Axis;
using detail::Property;

Tween Move(Transform& target, Vec3 to, float duration) {
  // The lambdas refer to the target itself, and the tween is linked to the life of its game
  // object.
  return Property<Vec3>(
      target, [&target] { return target.position(); }, [&target](Vec3 v) { target.SetPosition(v); }, to, duration);
}
Tween MoveX(Transform& target, float to, float duration) {
  return Axis(target, 0, to, duration, detail::WorldPosition, detail::SetWorldPosition);
}
Tween MoveY(Transform& target, float to, float duration) {
  return Axis(target, 1, to, duration, detail::WorldPosition, detail::SetWorldPosition);
}
Tween LocalMove(Transform& target, Vec3 to, float duration) {
  return Property<Vec3>(
      target, [&target] { return target.localPosition; }, [&target](Vec3 v) { target.localPosition = v; }, to,
      duration);
}
Tween LocalMoveX(Transform& target, float to, float duration) {
  return Axis(target, 0, to, duration, detail::LocalPosition, detail::SetLocalPosition);
}
Tween LocalMoveY(Transform& target, float to, float duration) {
  return Axis(target, 1, to, duration, detail::LocalPosition, detail::SetLocalPosition);
}
Tween Scale(Transform& target, float to, float duration) { return Scale(target, Vec3{to, to, to}, duration); }
Tween Scale(Transform& target, Vec3 to, float duration) {
  return Property<Vec3>(
      target, [&target] { return target.localScale; }, [&target](Vec3 v) { target.localScale = v; }, to, duration);
}
Tween ScaleX(Transform& target, float to, float duration) {
  return Axis(target, 0, to, duration, detail::LocalScale, detail::SetLocalScale);
}
Tween ScaleY(Transform& target, float to, float duration) {
  return Axis(target, 1, to, duration, detail::LocalScale, detail::SetLocalScale);
}
// Takes the short way round, so it never turns by more than half a circle; RotateBy allows full
// turns.
Tween Rotate(Transform& target, float toDegrees, float duration) {
  return Property<float>(
      target, [&target] { return target.rotationZ(); }, [&target](float r) { target.SetRotationZ(r); }, toDegrees,
      duration, true);
}
Tween LocalRotate(Transform& target, float toDegrees, float duration) {
  return Property<float>(
      target, [&target] { return target.localRotationZ; }, [&target](float r) { target.localRotationZ = r; },
      toDegrees, duration, true);
}
// Without the shortest-angle option, 720 makes two whole turns. SetRelative makes Startup add the
// angle to the rotation found then.
Tween RotateBy(Transform& target, float byDegrees, float duration) {
  return Property<float>(
             target, [&target] { return target.localRotationZ; },
             [&target](float r) { target.localRotationZ = r; }, byDegrees, duration)
      .SetRelative();
}

// Works on the local position, so the shake follows a moving parent.
Tween ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  auto core = std::make_shared<detail::ShakeTween>();
  core->target = &target;
  core->strength = strength;
  core->vibrato = vibrato;
  core->randomness = randomness;
  core->fadeOut = fadeOut;
  return detail::Launch(target, std::move(core), duration);
}

Tween MoveBezier(Transform& target, Vec3 control1, Vec3 control2, Vec3 end, float duration) {
  auto core = std::make_shared<detail::BezierTween>();
  core->target = &target;
  core->control1 = control1;
  core->control2 = control2;
  core->end = end;
  return detail::Launch(target, std::move(core), duration);
}

Tween LocalMoveBezier(Transform& target, Vec3 control1, Vec3 control2, Vec3 end, float duration) {
  auto core = std::make_shared<detail::BezierTween>();
  core->target = &target;
  core->local = true;
  core->control1 = control1;
  core->control2 = control2;
  core->end = end;
  return detail::Launch(target, std::move(core), duration);
}

template <Tweenable T>
Tween TweenValue(TweenOwner owner, T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onStep) {
  auto core = std::make_shared<detail::PropertyTween<T>>();
  // A fixed start takes the place of a getter, as there is no property to read.
  core->from = from;
  core->setter = std::move(onStep);
  core->endValue = to;
  return detail::Launch(owner, std::move(core), duration);
}

template <Tweenable T>
Tween TweenProperty(TweenOwner owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
  return Property<T>(owner, std::move(getter), std::move(setter), to, duration);
}

template Tween TweenValue<float>(TweenOwner, float, float, float, std::function<void(float)>);
template Tween TweenValue<Vec2>(TweenOwner, Vec2, Vec2, float, std::function<void(Vec2)>);
template Tween TweenValue<Vec3>(TweenOwner, Vec3, Vec3, float, std::function<void(Vec3)>);
template Tween TweenValue<Color>(TweenOwner, Color, Color, float, std::function<void(Color)>);
template Tween TweenProperty<float>(TweenOwner, std::function<float()>, std::function<void(float)>, float, float);
template Tween TweenProperty<Vec2>(TweenOwner, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween TweenProperty<Vec3>(TweenOwner, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween TweenProperty<Color>(TweenOwner, std::function<Color()>, std::function<void(Color)>, Color, float);

Sequence NewSequence(TweenOwner owner) {
  TweenManager* manager = detail::ManagerOf(owner);
  if (!manager) return {};
  // The manager's default ease is not applied here, unlike in Launch, where each item already
  // received it.
  auto core = std::make_shared<detail::SequenceCore>();
  core->links.push_back(owner.life());
  manager->Adopt(core);
  return Sequence(core);
}

}  // namespace Tessarine::Platform
