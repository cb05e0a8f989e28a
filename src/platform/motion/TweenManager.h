#pragma once
// Runs the scene's tweens once a frame and finds them by id.
//
// Set-up: `TweenManager tweens(scene, clock);` provides itself as the scene's TweenManager
// service and adds itself to the scene's systems (both undone when it goes); tweens made on
// objects of that scene find it there. The scene must outlive it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/motion/Tween.h"

namespace Tessarine::Platform {

class Clock;

namespace detail {
class TweenCore;
}

class TweenManager final : public SceneSystem {
 public:
  TweenManager(Scene& scene, Clock& clock);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Tick() override;
  int order() const override { return 200; }  // after the routines

  // Kills every tween and sequence with this id (not those inside a sequence); with complete,
  // each first jumps to its end and runs OnComplete. Returns how many were killed.
  int Kill(int id, bool complete = false);
  int KillAll(bool complete = false);
  // Whether a tween or sequence with this id is running (or waiting to start).
  bool IsTweening(int id) const;
  // Tweens and sequences running or waiting to start.
  int activeCount() const;

  // A new empty sequence bound to no object: its callbacks must not outlive what they touch.
  Sequence NewSequence();

  // The ease a new tween starts with.
  Ease defaultEase = Ease::OutQuad;
  // Called (after the error is logged) with the message of an exception thrown by a tween's
  // callback or setter; that tween is killed silently.
  std::function<void(const std::string& message)> onError;

  Clock& clock() const { return clock_; }
  // The scene's Random service, or a seeded one of the manager's own when there is none.
  Random& random();

  // Takes in a new tween (made by the tween functions); it runs from the next tick.
  void Adopt(std::shared_ptr<detail::TweenCore> core);
  // Ends one tween (what a handle's Kill does).
  void KillTween(detail::TweenCore& core, bool complete);

 private:
  void Advance(detail::TweenCore& core, float deltaTime);
  void Report(const std::string& message);
  int KillMatching(bool anyId, int id, bool complete);

  Scene& scene_;
  Clock& clock_;
  SeededRandom ownRandom_;
  std::vector<std::shared_ptr<detail::TweenCore>> active_;
  std::vector<std::shared_ptr<detail::TweenCore>> pending_;  // made since the last tick began
};

}  // namespace Tessarine::Platform
