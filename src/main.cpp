// The game's entry point: reads the command line, starts the engine in a window or headless,
// builds the game's scene (or, with --test-scene, the engine's demo scene) and runs the frame
// loop.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/DevEntry.h"
#include "core/GameScene.h"
#include "core/MainManager.h"
#include "platform/system/CommandLine.h"
#include "demo/DemoScene.h"
#include "platform/Engine.h"

using namespace Tessarine::Platform;

// Works in stages that each end the program on failure: a bad command line exits with 2, an
// engine, game or screenshot failure with 1, and help or a finished run with 0. The flags of the
// game itself have to be taken out of the arguments before the engine's parser reads the rest.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto testSceneFlag = std::find(args.begin(), args.end(), "--test-scene");
  const bool isTestScene = testSceneFlag != args.end();
  if (isTestScene) args.erase(testSceneFlag);
  std::string devError;
  const auto devStart = Tessarine::Core::TakeDevStartOptions(args, devError);
  CommandLine cl = CommandLine::Parse(args);
  // An error in the development options replaces the parser's own, so one message is printed.
  if (!devError.empty()) cl.error = devError;
  if (cl.help || !cl.error.empty()) {
    if (!cl.error.empty()) std::fprintf(stderr, "%s\n", cl.error.c_str());
    std::fputs(CommandLine::Usage().c_str(), cl.help ? stdout : stderr);
    if (cl.help) {
      std::puts("  --test-scene       the engine's demo scene instead of the game");
      std::fputs(Tessarine::Core::DevStartUsage().c_str(), stdout);
    }
    return cl.help ? 0 : 2;
  }
  std::string error;
  auto engine = Engine::Create(EngineOptionsFor(cl), error);
  if (!engine) {
    std::fprintf(stderr, "tessarine: %s\n", error.c_str());
    return 1;
  }
  // Declared after the engine it is built on, so it is destroyed before the engine on each way
  // out.
  std::unique_ptr<Tessarine::Core::GameRuntime> game;
  if (isTestScene) {
    BuildDemoScene(*engine);
  } else {
    game = std::make_unique<Tessarine::Core::GameRuntime>(*engine);
    if (!game->error().empty()) {
      std::fprintf(stderr, "tessarine: %s\n", game->error().c_str());
      return 1;
    }
    if (devStart)
      if (auto* main = game->mainManager())
        main->startUpEntry = [main, start = *devStart] { Tessarine::Core::StartDevPuzzle(*main, start); };
  }
  const int frames = cl.FrameLimit();
  if (cl.screenshot.empty()) {
    engine->Run(frames);
    return 0;
  }
  // With a limit of 10 frames, a headless run takes 10 here and a windowed one 9 before the
  // screenshot is saved.
  engine->Run(engine->headless() ? frames : frames - 1);
  if (!engine->SaveScreenshot(cl.screenshot, error)) {
    std::fprintf(stderr, "tessarine: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
