#pragma once
// The inside of tweens and sequences, shared by Tween.cpp and TweenManager.cpp only.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/motion/Ease.h"
#include "platform/motion/Tween.h"

namespace Tessarine::Platform::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // One loop's length; for a sequence, the span of its timeline.
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::optional<int> id;
  bool independentUpdate = false;
  bool relative = false;
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  // Lives the tween depends on: its target's or owner's (and, for a sequence, those of
  // everything in it).
  std::vector<std::weak_ptr<char>> links;
  TweenManager* manager = nullptr;

  bool nested = false;       // inside a sequence: the sequence drives it
  bool dying = false;        // completing or being killed
  bool killed = false;       // over: the manager drops it
  bool startupDone = false;  // start values taken
  bool playedOnce = false;   // OnStart has run
  bool delayDone = false;
  double delayElapsed = 0;
  double position = 0;  // on the whole timeline, loops included, delay excluded

  bool LinksAlive() const {
    for (const auto& l : links)
      if (l.expired()) return false;
    return true;
  }
  double FullDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
  }
  void EnsureStartup() {
    if (!startupDone) {
      startupDone = true;
      Startup();
    }
  }
  // Takes the start values.
  virtual void Startup() {}
  // Shows the tween at a position of its whole timeline.
  virtual void Goto(double position, bool withCallbacks) = 0;
  virtual bool IsSequence() const { return false; }

  // The loop a position falls in and the linear progress within it, already turned round for
  // the backward loops of a yoyo.
  void LoopPoint(double position, int& loop, float& progress) const;
};

// A tween of one value with its own curve.
class Tweener : public TweenCore {
 public:
  void Goto(double position, bool withCallbacks) override;
  // Sets the value at eased progress e, after `increments` whole loops (Incremental loops).
  virtual void Apply(float eased, int increments) = 0;
};

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double start = 0;
    double length = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    double lastLocal = -1;  // where it was last shown; -1: never
  };

  SequenceCore() { ease = Ease::Linear; }
  bool IsSequence() const override { return true; }
  void Goto(double position, bool withCallbacks) override;

  // Adds a tween or callback at a time of the timeline; keeps the items in time order.
  void Add(Item item);
  void Shift(double seconds);

  std::vector<Item> items;
  double lastInsertTime = 0;

 private:
  void RenderSpan(double from, double to, bool withCallbacks);
  void Rewind();
  void RenderItem(Item& item, double local, bool withCallbacks);
  double TimelinePoint(int loop, double inLoop) const;

  int renderedLoop_ = -1;
  double renderedAt_ = -1;  // -1: before the start, so that what sits at 0 is passed too
};

}  // namespace Tessarine::Platform::detail
