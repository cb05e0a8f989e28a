// A scene or template file of the input's bytes, parsed as the builder loads a file and built at
// the root of a headless engine's scene with the engine's and the game's component types, as the
// game's scene file is. What it built is taken down again before the next input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/GameScene.h"
#include "platform/Engine.h"
#include "platform/system/Log.h"
#include "common/Scratch.h"

using namespace Tessarine;

namespace {

// One engine for the whole run, never destroyed: its routines unregister through thread-local
// state that is already gone when static objects end at exit.
Platform::Engine& TheEngine() {
  static Platform::Engine* const engine = [] {
    Platform::Log::SetQuiet(true);
    Platform::EngineOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = Fuzz::Scratch().Fresh("data");
    std::string error;
    auto made = Platform::Engine::Create(options, error);
    if (!made) {
      Platform::Log::Error("the engine did not start headless: " + error);
      std::abort();
    }
    Core::RegisterGameComponents(made->sceneBuilder());
    return made.release();
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform::Engine& engine = TheEngine();
  // Read as the scene files are: through the depth-limited parse.
  const auto parsed = Platform::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed) return 0;
  const Platform::Json& document = *parsed;
  std::vector<Platform::GameObject*> built;
  std::string error;
  engine.sceneBuilder().BuildDocument(document, "Scenes/Fuzz.json", nullptr, built, error);
  for (Platform::GameObject* object : built) engine.scene().DestroyImmediate(object);
  engine.scene().FlushDestroyed();
  return 0;
}
