#include <gtest/gtest.h>
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "platform/Engine.h"
#include "platform/motion/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WindowRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
  // Events left over from the window's start (or from earlier windows of this process) would
  // end the sleeps early.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  const uint64_t drawn = engine->lastDrawnFrame();
  const auto start = std::chrono::steady_clock::now();
  engine->Run(2);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(engine->lastDrawnFrame(), drawn);
  EXPECT_EQ(engine->frameCount(), drawn + 2);
  EXPECT_GE(waited, std::chrono::milliseconds(150));  // waits, not busy frames

  SDL_ShowWindow(window->window());
  engine->Run(1);
  EXPECT_EQ(engine->lastDrawnFrame(), engine->frameCount());
}

namespace {

struct Blinker : Platform::Component {
  Platform::Image* image = nullptr;
  // Turns the image red once this many seconds have passed.
  Platform::Routine TurnRedAfter(float seconds) {
    co_await Platform::WaitForSeconds(seconds);
    image->color = Platform::Color::FromBytes(255, 0, 0);
  }
};

// A window on a virtual clock showing a camera, a panel and a text: nothing in it moves.
class StillWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    options.dataDir = folder.path;
    options.virtualClockInWindow = true;
    std::string error;
    engine = Platform::Engine::Create(options, error);
    if (!engine) GTEST_SKIP() << "no off-screen window here: " << error;
    window = dynamic_cast<Platform::WindowRenderer*>(&engine->renderer());
    auto& scene = engine->scene();
    auto* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Platform::Camera>()->orthographicSize = 3.2f;
    auto* canvas = scene.CreateObject("CanvasUI");
    canvas->AddComponent<Platform::Canvas>();
    panel = scene.CreateObject("Panel", canvas)->AddComponent<Platform::Image>();
    panel->rectTransform().sizeDelta = {600, 400};
    label = scene.CreateObject("Label", canvas)->AddComponent<Platform::Text>("Still");
    label->rectTransform().sizeDelta = {800, 200};
    label->rectTransform().anchoredPosition = {0, 600};
    blinker = panel->gameObject().AddComponent<Blinker>();
    blinker->image = panel;
    Settle();
  }

  // Steps until the window has kept its frame for a few frames (the window's own events of its
  // first frames are drawn as they come).
  void Settle() {
    for (int i = 0; i < 600 && engine->IdleSeconds() == 0; ++i) engine->Step();
    ASSERT_GT(engine->IdleSeconds(), 0) << "the still scene never came to rest";
  }
  // Presents made by the next frames.
  uint64_t PresentsOver(int frames) {
    const uint64_t before = engine->presentedFrames();
    for (int i = 0; i < frames; ++i) engine->Step();
    return engine->presentedFrames() - before;
  }

  Tests::TempFolder folder;
  Platform::EngineOptions options;
  std::unique_ptr<Platform::Engine> engine;
  Platform::WindowRenderer* window = nullptr;
  Platform::Image* panel = nullptr;
  Platform::Text* label = nullptr;
  Blinker* blinker = nullptr;
};

}  // namespace

TEST_F(StillWindow, DrawsNothingNewUntilSomethingChanges) {
  EXPECT_EQ(PresentsOver(30), 0u);
  EXPECT_LE(engine->IdleSeconds(), Platform::Engine::kIdlePollSeconds);

  // Each change is drawn in the frame it is made, and the window is still again after it.
  struct Case {
    const char* change;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"colour", [&] { panel->color = Platform::Color::FromBytes(0, 128, 255); }},
      {"text", [&] { label->text = "Moved"; }},
      {"deactivated", [&] { label->gameObject().SetActive(false); }},
      {"activated", [&] { label->gameObject().SetActive(true); }},
      {"moved", [&] { panel->rectTransform().anchoredPosition = {10, 0}; }},
      {"input", [&] {
         SDL_Event e{};
         e.type = SDL_MOUSEMOTION;
         e.motion.windowID = SDL_GetWindowID(window->window());
         e.motion.x = 20;
         e.motion.y = 30;
         SDL_PushEvent(&e);
       }},
      {"resized", [&] { SDL_SetWindowSize(window->window(), 400, 700); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.make();
    EXPECT_EQ(PresentsOver(1), 1u);
    Settle();
    EXPECT_EQ(PresentsOver(10), 0u);
  }
}

TEST_F(StillWindow, ARunningTweenKeepsTheLoopAwakeAndDrawsEachStep) {
  Platform::LocalMoveX(panel->transform(), 2, 0.5f);
  EXPECT_EQ(engine->IdleSeconds(), 0);
  EXPECT_GE(PresentsOver(10), 9u);  // each frame of the move looks new
  for (int i = 0; i < 60; ++i) engine->Step();
  Settle();  // the tween ended: the window rests again
  EXPECT_EQ(PresentsOver(10), 0u);
}

TEST_F(StillWindow, ARoutineWaitingOnTimeWakesTheLoopWhenItIsDue) {
  blinker->StartRoutine(blinker->TurnRedAfter(0.02f));
  engine->Step();
  const double idle = engine->IdleSeconds();
  EXPECT_GT(idle, 0);
  EXPECT_LE(idle, 0.02 + 1e-6);  // sooner than the poll: the wait's own end
  const uint64_t before = engine->presentedFrames();
  engine->virtualClock()->Skip(0.03);
  engine->Step();
  EXPECT_EQ(engine->presentedFrames(), before + 1);  // the red panel is drawn
  Settle();
  EXPECT_EQ(PresentsOver(10), 0u);
}

// A picture decoded on first draw starts decoding on a worker once it comes within a screen of
// being seen, so that the frame that first shows it only uploads it; one farther away waits.
TEST_F(StillWindow, APictureAboutToShowIsDecodedOffTheMainThreadBeforeItsFirstDraw) {
  struct Picture {
    std::atomic<int> decodes{0};
    std::promise<std::thread::id> decodedOn;
    Platform::TexturePtr texture;
    Platform::Transform* transform = nullptr;
  };
  auto make = [&](Picture& p, const char* name, float y) {
    p.texture = engine->textures().DeferredRgba(8, 8, [&p](uint8_t* rgba) {
      std::fill(rgba, rgba + 8 * 8 * 4, uint8_t{255});
      if (p.decodes++ == 0) p.decodedOn.set_value(std::this_thread::get_id());
      return true;
    });
    auto* o = engine->scene().CreateObject(name);
    o->AddComponent<Platform::SpriteRenderer>(Platform::Sprite::Create(p.texture, 8));
    p.transform = &o->transform();
    p.transform->localPosition = {0, y, 0};
  };
  Picture near, far;
  make(near, "Near", -4.5f);  // just below the screen's bottom edge (half a screen is 3.2 units)
  make(far, "Far", -30);
  engine->Step();

  auto decodedOn = near.decodedOn.get_future();
  ASSERT_EQ(decodedOn.wait_for(std::chrono::minutes(2)), std::future_status::ready);
  EXPECT_NE(decodedOn.get(), std::this_thread::get_id());
  EXPECT_TRUE(near.texture->isDeferred());  // decoded, not uploaded yet
  engine->Step();
  EXPECT_EQ(far.decodes, 0);

  near.transform->localPosition = {0, 0, 0};
  engine->Step();
  EXPECT_FALSE(near.texture->isDeferred());
  EXPECT_EQ(near.decodes, 1);
}
