// One frame of a scene with 200 sprites and 50 texts, drawn by the headless back end.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/Engine.h"
#include "platform/system/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"

using namespace Tessarine::Platform;

namespace {

std::unique_ptr<Engine> BuildScene(bool draw, std::string& error, bool headless = true) {
  Log::SetQuiet(true);
  EngineOptions options;
  options.headless = headless;
  options.drawHeadlessFrames = draw;
  options.width = 720;
  options.height = 1152;
  options.dataDir = "/tmp/tessarine-bench";
  auto engine = Engine::Create(options, error);
  if (!engine) return nullptr;
  Scene& scene = engine->scene();
  auto* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 12.8f;
  auto sprite = Sprite::Create(engine->textures().White(), 4);
  for (int i = 0; i < 200; ++i) {
    auto* o = scene.CreateObject("Sprite" + std::to_string(i));
    o->transform().localPosition = {static_cast<float>(i % 14) - 7, static_cast<float>(i / 14) - 7, 0};
    o->transform().localRotationZ = static_cast<float>(i * 7);
    auto* r = o->AddComponent<SpriteRenderer>(sprite);
    r->color = Color::FromBytes(static_cast<uint8_t>(i), 128, 200, 200);
  }
  auto* canvasObject = scene.CreateObject("CanvasUI");
  canvasObject->AddComponent<Canvas>()->sortingOrder = 1;
  for (int i = 0; i < 50; ++i) {
    auto* o = scene.CreateObject("Text" + std::to_string(i), canvasObject);
    auto* t = o->AddComponent<Text>("Ñandú " + std::to_string(i) + " 😀 <color=#FFCC00>mot</color>");
    t->fontSize = 60;
    t->rectTransform().sizeDelta = {700, 80};
    t->rectTransform().anchoredPosition = {static_cast<float>(i % 2) * 800 - 400, static_cast<float>(i / 2) * 90 - 1100};
  }
  engine->Step();
  engine->DrawFrame();  // the first drawing renders the text pieces once
  return engine;
}

}  // namespace

// A drawn frame, as in the window.
static void BM_HeadlessFrame200Sprites50Texts(benchmark::State& state) {
  std::string error;
  auto engine = BuildScene(true, error);
  if (!engine) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) engine->Step();
  // The count of the last frame alone, not a sum over the iterations.
  state.counters["drawCalls"] = engine->lastDrawCalls();
}
BENCHMARK(BM_HeadlessFrame200Sprites50Texts)->Unit(benchmark::kMillisecond);

// A frame of a headless test run, which draws only when a picture is asked for.
static void BM_HeadlessStepUndrawn200Sprites50Texts(benchmark::State& state) {
  std::string error;
  auto engine = BuildScene(false, error);
  if (!engine) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) engine->Step();
}
BENCHMARK(BM_HeadlessStepUndrawn200Sprites50Texts)->Unit(benchmark::kMicrosecond);

// A drawn frame in a window (where there is a display): SDL's own renderer there, OpenGL on
// most machines. One sprite turns each frame, so that every frame is new and drawn.
static void BM_WindowFrame200Sprites50Texts(benchmark::State& state) {
  std::string error;
  auto engine = BuildScene(true, error, false);
  if (!engine) {
    state.SkipWithError(("no window here: " + error).c_str());
    return;
  }
  Transform& turning = engine->scene().Find("Sprite0")->transform();
  for (auto _ : state) {
    turning.localRotationZ += 1;
    engine->Step();
  }
  state.counters["drawCalls"] = engine->lastDrawCalls();
}
BENCHMARK(BM_WindowFrame200Sprites50Texts)->Unit(benchmark::kMillisecond);

// A frame of a window whose scene does not change: it is compared with the frame on screen and
// not drawn again.
static void BM_WindowStillFrame200Sprites50Texts(benchmark::State& state) {
  std::string error;
  auto engine = BuildScene(true, error, false);
  if (!engine) {
    state.SkipWithError(("no window here: " + error).c_str());
    return;
  }
  for (int i = 0; i < 10; ++i) engine->Step();
  const uint64_t presented = engine->presentedFrames();
  for (auto _ : state) engine->Step();
  state.counters["presents"] = static_cast<double>(engine->presentedFrames() - presented);
}
BENCHMARK(BM_WindowStillFrame200Sprites50Texts)->Unit(benchmark::kMicrosecond);
