// One drawn headless frame of the whole game mid-puzzle: an INFINITE 11 x 11 letter board with
// its bank, header and found-word lines, and a finger held down half-way across a word.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/DevEntry.h"
#include "core/GameScene.h"
#include "core/MainManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardTile.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/system/Log.h"

namespace {

using namespace Tessarine;

class MidPuzzle {
 public:
  MidPuzzle() {
    Platform::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarine-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error = "no temporary folder";
      return;
    }
    dataDir = pattern;
    std::filesystem::create_directories(dataDir / "sdata");
    std::ofstream(dataDir / "sdata" / "state.json", std::ios::binary) << R"({"isTutorialDone":true})";
    Platform::EngineOptions options;
    options.headless = true;  // the start-up runs undrawn; the measured frames draw
    options.dataDir = dataDir;
    engine = Platform::Engine::Create(options, error);
    if (!engine) return;
    game = std::make_unique<Core::GameRuntime>(*engine);
    main = game->mainManager();
    if (!game->error().empty() || !main) {
      error = "the game did not set up: " + game->error();
      return;
    }
    main->startUpEntry = [this] {
      Core::StartDevPuzzle(*main, {.mode = "infinite", .categoryKey = "animals", .difficulty = Core::Constants::GameDifficulty::EASY});
    };
    // The managers find each other at the first frame.
    GameScreen::GameScreenManager* screen = nullptr;
    for (int i = 0; i < 3000 && !(screen && screen->CheckIfPuzzleIsLive()); ++i) {
      engine->Step();
      screen = main->gameScreenManager;
    }
    if (!screen || !screen->CheckIfPuzzleIsLive()) {
      error = std::string("the puzzle did not start") + (main->isAppFullyInitialized ? "" : ": the start-up did not end");
      return;
    }
    // Two words found, so that their lines are drawn, and a third held half-way.
    auto& items = screen->bank->itemList;
    for (size_t i = 0; i < 3 && i < items.size(); ++i) {
      const auto* item = items[i];
      const Platform::Vec2 from = At(item->startCol, item->startRow), to = At(item->endCol, item->endRow);
      engine->input().Press(0, ToScreen(from));
      engine->Step();
      engine->input().Move(0, ToScreen(i < 2 ? to : (from + to) * 0.5f));
      engine->Step();
      if (i < 2) {
        engine->input().Release(0, ToScreen(to));
        engine->Step();
      }
    }
    // Past the finds' pop-ups and cheers.
    for (int i = 0; i < 240; ++i) engine->Step();
    if (!screen->board->isSelectionActive) error = "the drag did not hold";
  }
  ~MidPuzzle() {
    game.reset();
    engine.reset();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
  }

  Platform::Vec2 At(int col, int row) const {
    return main->gameScreenManager->board->tileMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col))->GetWorldPos();
  }
  Platform::Vec2 ToScreen(Platform::Vec2 world) const {
    const auto* camera = Platform::Camera::main(engine->scene());
    return camera ? camera->WorldToScreenPoint(Platform::Vec3(world, 0)).xy() : world;
  }

  std::string error;
  std::filesystem::path dataDir;
  std::unique_ptr<Platform::Engine> engine;
  std::unique_ptr<Core::GameRuntime> game;
  Core::MainManager* main = nullptr;
};

void DrawnFrameMidPuzzle11x11(benchmark::State& state) {
  static MidPuzzle puzzle;  // one start-up for every run
  if (!puzzle.error.empty()) {
    state.SkipWithError(puzzle.error.c_str());
    return;
  }
  puzzle.engine->DrawFrame();  // the first drawing renders the text pieces once
  for (auto _ : state) {
    puzzle.engine->Step();
    puzzle.engine->DrawFrame();
  }
  state.counters["drawCalls"] = static_cast<double>(puzzle.engine->lastDrawCalls());
}

}  // namespace

BENCHMARK(DrawnFrameMidPuzzle11x11)->Unit(benchmark::kMillisecond);
