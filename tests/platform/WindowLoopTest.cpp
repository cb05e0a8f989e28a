#include <gtest/gtest.h>
#include <SDL.h>

#include <chrono>

#include "platform/Engine.h"
#include "platform/render/WindowRenderer.h"
#include "support/TestFiles.h"

using namespace Tessarine;

// A hidden window draws nothing and sleeps between frames instead of spinning; shown again, it
// draws every frame. SDL's dummy video driver (the tests' own) keeps real window flags.
TEST(WindowLoop, HiddenWindowWaitsInsteadOfDrawing) {
  Tests::TempFolder folder;
  Platform::EngineOptions options;
  options.dataDir = folder.path;
  std::string error;
  auto engine = Platform::Engine::Create(options, error);
  if (!engine) GTEST_SKIP() << "no off-screen window here: " << error;
  auto* window = dynamic_cast<Platform::WindowRenderer*>(&engine->renderer());
  ASSERT_NE(window, nullptr);

  engine->Run(1);
  EXPECT_EQ(engine->lastDrawnFrame(), engine->frameCount());

  SDL_HideWindow(window->window());
  const uint64_t drawn = engine->lastDrawnFrame();
  const auto start = std::chrono::steady_clock::now();
  engine->Run(2);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(engine->lastDrawnFrame(), drawn);
  EXPECT_EQ(engine->frameCount(), drawn + 2);
  EXPECT_GE(waited, std::chrono::milliseconds(150));  // waits, not busy frames (the first may end at the hide event)

  SDL_ShowWindow(window->window());
  engine->Run(1);
  EXPECT_EQ(engine->lastDrawnFrame(), engine->frameCount());
}
