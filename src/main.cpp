// The game's entry point: reads the command line, starts the engine in a window or headless,
// builds the scene and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/DemoScene.h"
#include "platform/Engine.h"

using namespace Tessarine::Platform;

int main(int argc, char** argv) {
  const CommandLine cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (cl.help || !cl.error.empty()) {
    if (!cl.error.empty()) std::fprintf(stderr, "%s\n", cl.error.c_str());
    std::fputs(CommandLine::Usage().c_str(), cl.help ? stdout : stderr);
    return cl.help ? 0 : 2;
  }
  EngineOptions options;
  options.headless = cl.headless;
  options.settingsFile = cl.settingsFile;
  options.dataDir = cl.dataDir;
  std::string error;
  auto engine = Engine::Create(options, error);
  if (!engine) {
    std::fprintf(stderr, "tessarine: %s\n", error.c_str());
    return 1;
  }
  BuildDemoScene(*engine);
  const int frames = cl.frames > 0 ? cl.frames : (cl.headless ? 60 : -1);
  if (cl.screenshot.empty()) {
    engine->Run(frames);
    return 0;
  }
  engine->Run(engine->headless() ? frames : frames - 1);
  if (!engine->SaveScreenshot(cl.screenshot, error)) {
    std::fprintf(stderr, "tessarine: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
