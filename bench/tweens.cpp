// One frame of the tween system with 1,000 tweens running at once: moves, scales, fades and
// sequences, as a busy screen of the game has them.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"

using namespace Tessarine::Platform;

namespace {

// Gives the fade tween a component to belong to and a plain float to drive.
struct Fader : Component {
  float alpha = 1;
};

void ThousandConcurrentTweens(benchmark::State& state) {
  Log::SetQuiet(true);
  Scene scene;
  VirtualClock clock;
  TweenManager tweens(scene, clock);
  constexpr int kTweens = 1000;
  // Each object carries four tweens, so 250 objects make the 1,000. A sequence counts as one,
  // whatever it holds.
  for (int i = 0; i < kTweens / 4; ++i) {
    GameObject* o = scene.CreateObject("Tile");
    auto* fader = o->AddComponent<Fader>();
    Transform& t = o->transform();
    // Minus one loops without end, here and below, so no tween finishes while the frames are being
    // timed.
    LocalMove(t, {static_cast<float>(i), 10, 0}, 1.5f).SetLoops(-1, LoopType::Yoyo);
    Scale(t, 1.13f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    TweenProperty<float>(*fader, [fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0.6f, 0.8f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
    // The last rotation returns to 0, so a restart begins from a level tile.
    NewSequence(t)
        .Append(LocalRotate(t, -6, 0.2f))
        .Append(LocalRotate(t, 6, 0.2f))
        .Append(LocalRotate(t, 0, 0.2f))
        .SetLoops(-1, LoopType::Restart);
  }
  // One untimed frame comes first, with the clock advanced before the tick as in the loop. The
  // count is checked after it, and on an error the loop below runs no iterations.
  clock.BeginFrame();
  tweens.Tick();
  if (tweens.activeCount() != kTweens) state.SkipWithError("not every tween is running");
  for (auto _ : state) {
    clock.BeginFrame();
    tweens.Tick();
  }
  state.counters["tweens"] = kTweens;
  // One item is one tween in one frame.
  state.SetItemsProcessed(state.iterations() * kTweens);
}

}  // namespace

BENCHMARK(ThousandConcurrentTweens)->Unit(benchmark::kMicrosecond);
