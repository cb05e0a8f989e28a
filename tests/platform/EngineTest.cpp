#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/system/CommandLine.h"
#include "demo/DemoScene.h"
#include "platform/ui/Image.h"
#include "platform/text/Text.h"
#include "support/Harness.h"
#include "support/TestFiles.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::Harness;
using Tessarine::Testing::HarnessOptions;

namespace {

struct Probe : Component {
  Clock* clock = nullptr;
  Input* input = nullptr;
  Random* random = nullptr;
  TextureCache* textures = nullptr;
  TextEngine* text = nullptr;
  Renderer* renderer = nullptr;
  Application* application = nullptr;
  void Start() override {
    clock = scene().Service<Clock>();
    input = scene().Service<Input>();
    random = scene().Service<Random>();
    textures = scene().Service<TextureCache>();
    text = scene().Service<TextEngine>();
    renderer = scene().Service<Renderer>();
    application = scene().Service<Application>();
  }
};

}  // namespace

TEST(Engine, ProvidesItsServicesAndStepsTheVirtualClock) {
  Harness h;
  auto* probe = h.scene().CreateObject("Probe")->AddComponent<Probe>();
  h.Step();
  EXPECT_EQ(probe->clock, &h.engine().clock());
  EXPECT_EQ(probe->input, &h.engine().input());
  EXPECT_EQ(probe->random, &h.engine().random());
  EXPECT_EQ(probe->textures, &h.engine().textures());
  EXPECT_EQ(probe->text, &h.engine().text());
  EXPECT_EQ(probe->renderer, &h.engine().renderer());
  ASSERT_NE(probe->application, nullptr);
  EXPECT_EQ(probe->application->persistentDataPath(), h.dataDir());
  EXPECT_TRUE(h.engine().renderer().headless());
  const double before = h.clock().realtimeSinceStartup();
  h.StepSeconds(2.0);
  EXPECT_NEAR(h.clock().realtimeSinceStartup() - before, 2.0, 1e-9);
  EXPECT_TRUE(h.StepUntil([&] { return h.engine().frameCount() >= 200; }, 100));
  EXPECT_FALSE(h.StepUntil([] { return false; }, 5));
}

TEST(Engine, MissingSettingsFileIsAnErrorNamingIt) {
  EngineOptions options;
  options.headless = true;
  options.settingsFile = "/nonexistent/tessarine-settings.json";
  std::string error;
  EXPECT_EQ(Engine::Create(options, error), nullptr);
  EXPECT_NE(error.find("/nonexistent/tessarine-settings.json"), std::string::npos) << error;
}

TEST(Engine, PicturesLoadByAddressWithoutBlockingAndFailWithTheirName) {
  // A small assets folder with one picture.
  const auto root = std::filesystem::temp_directory_path() / ("tessarine-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Pictures");
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (root / "Pictures/red.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(root / "Pictures/broken.png") << "not a picture";
  }
  AssetStore assets(root);
  Harness h;
  TextureCache cache(assets, h.engine().renderer().sdl());
  auto load = cache.LoadAsync("Pictures/red.png");
  auto missing = cache.LoadAsync("Pictures/none.png");
  auto broken = cache.LoadAsync("Pictures/broken.png");
  auto outside = cache.LoadAsync("../secret.png");
  for (int i = 0; i < 500 && cache.pendingCount() > 0; ++i) {
    SDL_Delay(2);
    cache.Update();
  }
  ASSERT_TRUE(load->Succeeded()) << load->error();
  EXPECT_EQ(load->texture()->width(), 8);
  EXPECT_EQ(cache.Get("Pictures/red.png"), load->texture());
  EXPECT_TRUE(cache.LoadAsync("Pictures/red.png")->Succeeded());  // cached: done at once
  for (const auto& failed : {missing, broken, outside}) {
    EXPECT_TRUE(failed->IsDone());
    EXPECT_FALSE(failed->Succeeded());
    EXPECT_NE(failed->error().find(failed->address()), std::string::npos) << failed->error();
  }
  cache.Release("Pictures/red.png");
  EXPECT_EQ(cache.Get("Pictures/red.png"), nullptr);
  EXPECT_EQ(load->texture()->width(), 8);  // still alive for whoever holds it
  std::string error;
  EXPECT_EQ(cache.LoadNow("Pictures/none.png", error), nullptr);
  EXPECT_NE(error.find("Pictures/none.png"), std::string::npos);
  std::filesystem::remove_all(root);
}

TEST(Engine, HeadlessLoadsAreDoneBeforeTheVirtualClockMovesOn) {
  // A file slow to read and a picture slow to decode: on threads they would take many headless
  // frames, more on a busy machine, and start-up would run ahead of them.
  Tessarine::Tests::TempFolder folder;
  Tessarine::Tests::WriteFile(folder.path / "big.bin", std::string(16 << 20, 'x'));
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 noise(7);  // noise compresses badly: the PNG is slow to decode
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) pixels[i] = noise();
    ASSERT_EQ(IMG_SavePNG(s, (folder.path / "noise.png").string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  HarnessOptions options;
  options.assetsRoot = folder.path;
  options.settings = Settings();
  Harness h(options);

  auto file = h.engine().assets().LoadAsync("big.bin");
  EXPECT_TRUE(file->Succeeded()) << "not read before the next frame";
  EXPECT_EQ(file->Bytes().size(), size_t{16 << 20});

  auto picture = h.engine().textures().LoadAsync("noise.png");
  h.Step();
  EXPECT_EQ(h.clock().frameCount(), 1u);
  ASSERT_TRUE(picture->Succeeded()) << "not uploaded in the first frame: " << picture->error();
  EXPECT_EQ(picture->texture()->width(), 512);
}

TEST(Engine, CommandLineOptions) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool headless;
    int frames;
    std::string screenshot, settings, dataDir;
  };
  const Case cases[] = {
      {{}, true, false, -1, "", "", ""},
      {{"--headless", "--frames", "5", "--screenshot", "out.png"}, true, true, 5, "out.png", "", ""},
      {{"--settings", "other.json", "--data-dir", "/tmp/d"}, true, false, -1, "", "other.json", "/tmp/d"},
      {{"--frames", "0"}, false, false, -1, "", "", ""},
      {{"--frames", "12x"}, false, false, -1, "", "", ""},
      {{"--settings"}, false, false, -1, "", "", ""},
      {{"--fullscreen"}, false, false, -1, "", "", ""},
  };
  for (const Case& c : cases) {
    const CommandLine cl = CommandLine::Parse(c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(cl.error.empty(), c.ok) << what << ": " << cl.error;
    if (!c.ok) continue;
    EXPECT_EQ(cl.headless, c.headless) << what;
    EXPECT_EQ(cl.frames, c.frames) << what;
    EXPECT_EQ(cl.screenshot.string(), c.screenshot) << what;
    EXPECT_EQ(cl.settingsFile.string(), c.settings) << what;
    EXPECT_EQ(cl.dataDir.string(), c.dataDir) << what;
  }
}

TEST(Engine, DemoButtonReactsToATapAndNotToATapBeside) {
  HarnessOptions options;
  options.build = BuildDemoScene;
  Harness h(options);
  h.Step();
  auto* button = h.Find("CanvasUI/Button");
  ASSERT_NE(button, nullptr);
  auto* label = button->FindChild("Label")->GetComponent<Text>();
  const Color before = button->GetComponent<Image>()->color;
  h.Tap(h.CentreOf(*button) + Vec2{0, 3});  // above the button
  EXPECT_EQ(label->text, "Tap me");
  ASSERT_TRUE(h.Tap("CanvasUI/Button"));
  EXPECT_EQ(label->text, "Tapped 1 time 🎉");
  EXPECT_NE(button->GetComponent<Image>()->color, before);
  h.Drag(h.CentreOf(*button), h.CentreOf(*button) + Vec2{0.2f, 0}, 3);  // a press is a tap too
  EXPECT_EQ(label->text, "Tapped 2 times 🎉");
}
