// The first frames of the settings dialog, whose wallpaper page holds a card per wallpaper never
// drawn before, against a steady frame of the same dialog: the whole game started to the lobby,
// every frame drawn.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameScene.h"
#include "core/MainManager.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/Engine.h"
#include "platform/system/Log.h"

namespace {

using namespace Tessarine;

double FrameMilliseconds(Platform::Engine& engine) {
  const auto from = std::chrono::steady_clock::now();
  engine.Step();
  engine.DrawFrame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

void SettingsDialogFirstFrames(benchmark::State& state, bool headless) {
  Platform::Log::SetQuiet(true);
  std::string pattern = (std::filesystem::temp_directory_path() / "tessarine-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dataDir = pattern;
  std::filesystem::create_directories(dataDir / "sdata");
  std::ofstream(dataDir / "sdata" / "state.json", std::ios::binary) << R"({"isTutorialDone":true})";
  double first = 0, steady = 0;
  for (auto _ : state) {
    Platform::EngineOptions options;
    options.headless = headless;
    options.dataDir = dataDir;
    std::string error;
    auto engine = Platform::Engine::Create(options, error);
    if (!engine) {
      state.SkipWithError(("no window here: " + error).c_str());
      break;
    }
    auto game = std::make_unique<Core::GameRuntime>(*engine);
    Core::MainManager* main = game->mainManager();
    for (int i = 0; i < 3000 && !(main && main->isAppFullyInitialized); ++i) engine->Step();
    if (!main || !main->isAppFullyInitialized || !main->dialogsScreenManager) {
      state.SkipWithError("the start-up did not end");
      break;
    }
    // Past the lobby's greeting, put away as a tap on its close would.
    auto& dialogs = *main->dialogsScreenManager;
    for (int round = 0; round < 5; ++round) {
      for (int i = 0; i < 300; ++i) engine->Step();
      if (dialogs.currentDialog) dialogs.HideDialog(*dialogs.currentDialog, {});
    }
    for (int i = 0; i < 300; ++i) engine->Step();
    if (dialogs.isShowing) {
      state.SkipWithError("a dialog greets the lobby");
      break;
    }
    for (int i = 0; i < 60; ++i) FrameMilliseconds(*engine);
    main->dialogsScreenManager->ShowSettingsDialog();
    // The slowest of the frames that bring the dialog in, then a steady frame of it shown.
    for (int i = 0; i < 30; ++i) first = std::max(first, FrameMilliseconds(*engine));
    const auto* dialog = main->dialogsScreenManager->FindDialog("SettingsDialog");
    if (!dialog || !dialog->isShowing) {
      state.SkipWithError("the settings dialog did not show");
      break;
    }
    std::vector<double> frames;
    for (int i = 0; i < 31; ++i) frames.push_back(FrameMilliseconds(*engine));
    std::nth_element(frames.begin(), frames.begin() + 15, frames.end());
    steady = frames[15];
    game.reset();
  }
  std::filesystem::remove_all(dataDir);
  state.counters["firstFramesMaxMs"] = first;
  state.counters["steadyFrameMs"] = steady;
}

}  // namespace

// Headless, pictures decode when first drawn; in a window (where there is a display), those about
// to show decode on a worker ahead of it.
BENCHMARK_CAPTURE(SettingsDialogFirstFrames, Headless, true)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SettingsDialogFirstFrames, Window, false)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
