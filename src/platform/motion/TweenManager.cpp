/*
 * Keeps the scene's tweens in two lists and moves them on by the clock's frame time. New cores
 * enter pending_ through Adopt; Tick shifts them to active_, steps the live ones with Advance,
 * then drops those that are killed or nested in a sequence. KillTween only marks a core, so
 * active_ keeps its size and order while callbacks run, and the sweep at the end of Tick does the
 * removal.
 */
#include "platform/motion/TweenManager.h"

#include <algorithm>
#include <exception>

#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/motion/TweenCore.h"

namespace Tessarine::Platform {

namespace {

// A dying core is already on its way through its end callbacks, so this test stops a Kill made
// inside one of them from ending it twice. A nested core is left to its sequence.
bool Live(const detail::TweenCore& core) { return !core.killed && !core.dying && !core.nested; }

// Rethrows the exception being handled to read its message, so it may only be called from inside a
// catch block; elsewhere the bare throw ends the program.
std::string DescribeCurrent() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

TweenManager::TweenManager(Scene& scene, Clock& clock) : scene_(scene), clock_(clock) {
  scene_.Provide<TweenManager>(this);
  scene_.AddSystem(this);
}

TweenManager::~TweenManager() {
  // Whatever still runs goes without callbacks: the objects they touch are going too.
  scene_.RemoveSystem(this);
  if (scene_.Service<TweenManager>() == this) scene_.Provide<TweenManager>(nullptr);
  for (auto& core : active_) core->manager = nullptr;
  for (auto& core : pending_) core->manager = nullptr;
}

Sequence TweenManager::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  Adopt(core);
  return Sequence(core);
}

Random& TweenManager::random() {
  if (Random* shared = scene_.Service<Random>()) return *shared;
  return ownRandom_;
}

void TweenManager::Adopt(std::shared_ptr<detail::TweenCore> core) {
  core->manager = this;
  pending_.push_back(std::move(core));
}

void TweenManager::Tick() {
  for (auto& core : pending_) active_.push_back(std::move(core));
  pending_.clear();
  const float scaled = clock_.deltaTime();
  const float unscaled = clock_.unscaledDeltaTime();
  // Tweens made from here on wait in pending_ for the next tick.
  for (size_t i = 0; i < active_.size(); ++i) {
    detail::TweenCore& core = *active_[i];
    if (!Live(core)) continue;
    try {
      Advance(core, core.independentUpdate ? unscaled : scaled);
    } catch (...) {
      core.killed = true;
      Report(DescribeCurrent());
    }
  }
  active_.erase(std::remove_if(active_.begin(), active_.end(), [](auto& c) { return c->killed || c->nested; }),
                active_.end());
}

void TweenManager::Advance(detail::TweenCore& t, float dt) {
  if (!t.LinksAlive()) {
    t.killed = true;  // its target went: no callbacks, no more writes
    return;
  }
  double step = dt;
  if (!t.delayDone) {
    t.delayElapsed += step;
    if (t.delayElapsed < t.delay) return;
    // Time past the delay counts towards the tween: with a delay of 0.5, 0.48 elapsed and a step
    // of 0.03, it starts 0.01 in.
    step = t.delayElapsed - t.delay;
    t.delayDone = true;
  }
  if (!t.playedOnce) {
    t.playedOnce = true;
    t.EnsureStartup();
    if (t.onStart) {
      t.onStart();
      if (!Live(t)) return;
    }
  }
  // This is infinite for an endless tween, so the completion below never comes for it.
  const double full = t.FullDuration();
  t.position = std::min(t.position + step, full);
  t.Goto(t.position, true);
  if (!Live(t)) return;
  if (t.onUpdate) {
    t.onUpdate();
    if (!Live(t)) return;
  }
  if (t.position >= full) {
    t.dying = true;
    if (t.onComplete) t.onComplete();
    t.killed = true;
    if (t.onKill) t.onKill();
  }
}

void TweenManager::KillTween(detail::TweenCore& t, bool complete) {
  if (!Live(t)) return;
  t.dying = true;
  const bool alive = t.LinksAlive();
  try {
    if (complete && alive) {
      if (t.loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        const double loop = t.duration > 0 ? std::floor(t.position / t.duration) : 0;
        // With a duration of 2 and a position of 5, loop is 2 and loops becomes 3, so the jump
        // goes to 6. The cap keeps the cast within int.
        t.loops = static_cast<int>(std::min(loop, 1.0e9)) + 1;
      }
      t.EnsureStartup();
      t.position = t.FullDuration();
      t.Goto(t.position, false);
      if (t.onComplete) t.onComplete();
    }
    t.killed = true;
    if (alive && t.onKill) t.onKill();
  } catch (...) {
    t.killed = true;
    Report(DescribeCurrent());
  }
}

int TweenManager::KillMatching(bool anyId, int id, bool complete) {
  // Gathers shared pointers before killing any: a callback may adopt new tweens, which would upset
  // a walk over pending_, or kill a later match, which the second Live test then leaves out of the
  // count.
  std::vector<std::shared_ptr<detail::TweenCore>> matching;
  for (auto* list : {&active_, &pending_})
    for (auto& core : *list)
      if (Live(*core) && (anyId || core->id == id)) matching.push_back(core);
  int killed = 0;
  for (auto& core : matching)
    if (Live(*core)) {
      KillTween(*core, complete);
      ++killed;
    }
  return killed;
}

int TweenManager::Kill(int id, bool complete) { return KillMatching(false, id, complete); }

int TweenManager::KillAll(bool complete) { return KillMatching(true, 0, complete); }

bool TweenManager::IsTweening(int id) const {
  for (auto* list : {&active_, &pending_})
    for (auto& core : *list)
      if (Live(*core) && core->id == id) return true;
  return false;
}

int TweenManager::activeCount() const {
  int count = 0;
  for (auto* list : {&active_, &pending_})
    for (auto& core : *list)
      if (Live(*core)) ++count;
  return count;
}

void TweenManager::Report(const std::string& message) {
  Log::Error("tween failed: " + message);
  if (onError) onError(message);
}

}  // namespace Tessarine::Platform
