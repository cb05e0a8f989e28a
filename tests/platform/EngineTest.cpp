/*
 * Runs the engine headless and checks its services, picture loading, command line and demo button.
 * Most tests build a Harness, step it frame by frame on a virtual clock, then read engine state or
 * screen pixels. The picture tests write small files into a temporary folder and follow them from
 * file or bytes, through decoding, to a texture. Two of these make a TextureCache of their own on
 * the harness's renderer; nothing steps that cache, so the test must call Update itself before a
 * load can finish.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <fstream>
#include <future>
#include <random>
#include <thread>
#include <tuple>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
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

// Looks up services by type from inside a component, as game code would. The pointers stay null
// until Start has run, so a test must step the scene once before reading them.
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

// The lookups must give the very objects the engine owns, hence comparisons of addresses and not
// of values.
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
  // Only the difference is compared, since the first step has already moved the clock. The
  // tolerance leaves room for rounding over many added frame times, but none for real time leaking
  // in.
  const double before = h.clock().realtimeSinceStartup();
  h.StepSeconds(2.0);
  EXPECT_NEAR(h.clock().realtimeSinceStartup() - before, 2.0, 1e-9);
  EXPECT_TRUE(h.StepUntil([&] { return h.engine().frameCount() >= 200; }, 100));
  // A condition that never holds must end in false once its limit is spent, not step on for ever.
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
  // The process id in the folder's name keeps test processes running at the same moment out of
  // each other's files.
  std::filesystem::create_directories(root / "Pictures");
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (root / "Pictures/red.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    // This file exists and can be read, so its load fails at decoding, unlike none.png, which
    // fails at reading.
    std::ofstream(root / "Pictures/broken.png") << "not a picture";
  }
  AssetStore assets(root);
  Harness h;
  // The cache borrows the harness's renderer, so it is declared after the harness and destroyed
  // before it.
  TextureCache cache(assets, h.engine().renderer().sdl());
  auto load = cache.LoadAsync("Pictures/red.png");
  auto missing = cache.LoadAsync("Pictures/none.png");
  auto broken = cache.LoadAsync("Pictures/broken.png");
  // This address climbs out of the assets folder. It must fail like the other two, with the
  // address in its error.
  auto outside = cache.LoadAsync("../secret.png");
  // Gives the loads 500 turns of at least 2 ms, about a second, and stops early once none is
  // pending. If time runs out, the assertions below fail and the test does not hang.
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
  // Release drops the cache's own hold only. The load still holds the texture, so its width can be
  // read afterwards.
  cache.Release("Pictures/red.png");
  EXPECT_EQ(cache.Get("Pictures/red.png"), nullptr);
  EXPECT_EQ(load->texture()->width(), 8);  // still alive for whoever holds it
  std::string error;
  EXPECT_EQ(cache.LoadNow("Pictures/none.png", error), nullptr);
  EXPECT_NE(error.find("Pictures/none.png"), std::string::npos);
  std::filesystem::remove_all(root);
}

TEST(Engine, DownloadedPicturesDecodeOffTheMainThreadAndUploadAtAnUpdate) {
  Tessarine::Tests::TempFolder folder;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(s, (folder.path / "red.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  const std::string png = Tessarine::Tests::ReadFile(folder.path / "red.png");
  // The decode is held on its thread until the test lets it go (a decode on the main thread
  // would wait in vain, then fail the test).
  std::promise<void> letGo;
  // The decode callback captures this and the promises by reference, so they are declared before
  // the cache and outlive it.
  std::shared_future<void> released = letGo.get_future().share();
  // Carries what the decode saw back to the test's thread, where it is checked. A promise takes
  // one value, so a second call of the callback would throw.
  std::promise<std::tuple<std::thread::id, int, int, uint8_t>> prepared;
  auto preparedOn = prepared.get_future();
  AssetStore assets(folder.path);
  Harness h;
  TextureCache cache(assets, h.engine().renderer().sdl());
  auto load = cache.DecodeAsync(png, [&](uint8_t* rgba, int width, int height) {
    released.wait_for(std::chrono::seconds(20));
    prepared.set_value({std::this_thread::get_id(), width, height, rgba[0]});
  });
  // The decode is still held here, so an Update must find nothing to hand over and leave the load
  // unfinished.
  cache.Update();
  EXPECT_FALSE(load->IsDone()) << "not done while its decode runs: whoever waits keeps what it shows";
  letGo.set_value();
  ASSERT_EQ(preparedOn.wait_for(std::chrono::minutes(1)), std::future_status::ready) << "the decode never ran";
  const auto [thread, width, height, red] = preparedOn.get();
  EXPECT_NE(thread, std::this_thread::get_id());
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 4);
  EXPECT_EQ(red, 255) << "RGBA, R first";
  while (!load->IsDone()) cache.Update();  // the decode has ended: only its hand-over is left
  ASSERT_TRUE(load->Succeeded()) << load->error();
  EXPECT_EQ(load->texture()->width(), 8);
  EXPECT_EQ(cache.cachedCount(), 0u) << "a download is not kept under an address";

  // With no address to name, a failed download need only end as done, not succeeded, with some
  // error text.
  auto broken = cache.DecodeAsync("not a picture");
  while (!broken->IsDone()) cache.Update();
  EXPECT_FALSE(broken->Succeeded());
  EXPECT_FALSE(broken->error().empty());
}

TEST(Engine, PicturesDecodeWhenFirstDrawnAndDrawAsBefore) {
  // A loaded picture keeps only its file until it is drawn: its size comes from the header, its
  // pixels at the first drawing. An 8 x 4 picture, red on the left and blue on the right.
  Tessarine::Tests::TempFolder folder;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) rgba.insert(rgba.end(), {uint8_t(x < 4 ? 255 : 0), 0, uint8_t(x < 4 ? 0 : 255), 255});
  // The surface uses the rgba buffer in place, without copying, so the buffer must live until the
  // surface is freed. A row is 8 pixels of 4 bytes, 32 bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 8, 4, 32, 8 * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(s, (folder.path / "halves.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  uint8_t* webp = nullptr;
  // Lossless, so the WebP holds the same colours as the PNG and both pass the same pixel checks.
  // The encoder allocates the output, which WebPFree must release; a size of 0 means failure.
  const size_t webpSize = WebPEncodeLosslessRGBA(rgba.data(), 8, 4, 8 * 4, &webp);
  ASSERT_GT(webpSize, 0u);
  Tessarine::Tests::WriteFile(folder.path / "halves.webp", std::string(reinterpret_cast<char*>(webp), webpSize));
  WebPFree(webp);
  // A header without the pixels after it: loaded, but nothing to draw.
  std::ifstream png(folder.path / "halves.png", std::ios::binary);
  // 33 bytes are the 8-byte PNG signature and the 25-byte header chunk: 4 for length, 4 for type,
  // 13 of data, 4 of checksum. The size can be read, but no pixel data follows.
  Tessarine::Tests::WriteFile(folder.path / "cut.png", std::string(std::istreambuf_iterator<char>(png), {}).substr(0, 33));

  HarnessOptions options;
  options.assetsRoot = folder.path;
  options.settings = Settings();
  options.width = 400;
  options.height = 640;
  Harness h(options);
  auto* cam = h.scene().CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 3.2f;  // 100 pixels per unit
  cam->GetComponent<Camera>()->backgroundColor = Color::Black();

  const struct {
    const char* file;
    bool drawn;
  } cases[] = {{"halves.png", true}, {"halves.webp", true}, {"cut.png", false}};
  for (const auto& c : cases) {
    std::string error;
    TexturePtr texture = h.engine().textures().LoadNow(c.file, error);
    // Loading succeeds for cut.png too, since the header is enough. Its missing pixels show only
    // at drawing, where the black background stays.
    ASSERT_NE(texture, nullptr) << c.file << ": " << error;
    EXPECT_EQ(texture->width(), 8) << c.file;
    EXPECT_EQ(texture->height(), 4) << c.file;
    auto* o = h.scene().CreateObject(c.file);
    o->AddComponent<SpriteRenderer>(Sprite::Create(texture, 4));  // 2 x 1 units: 200 x 100 pixels
    h.Step();
    // The sprite is centred on x 200 and spans 100 to 300, so 150 lies in the middle of the red
    // half and 250 in the middle of the blue one.
    const Color left = h.PixelAt({150, 320}), right = h.PixelAt({250, 320});
    if (c.drawn) {
      EXPECT_GT(left.r, 0.9f) << c.file;
      EXPECT_LT(left.b, 0.1f) << c.file;
      EXPECT_GT(right.b, 0.9f) << c.file;
      EXPECT_LT(right.r, 0.1f) << c.file;
    } else {
      EXPECT_LT(left.r + left.g + left.b, 0.1f) << c.file;
    }
    // Clears the screen for the next case. Otherwise the sprite of halves.webp would still cover
    // the points that cut.png must leave black.
    h.scene().Destroy(o);
    h.Step();
  }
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
    // Filling w * h pixels in one run needs rows without padding, which holds at 4 bytes a pixel.
    // The fixed seed makes the same picture on every run.
    for (int i = 0; i < s->w * s->h; ++i) pixels[i] = noise();
    ASSERT_EQ(IMG_SavePNG(s, (folder.path / "noise.png").string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  HarnessOptions options;
  options.assetsRoot = folder.path;
  options.settings = Settings();
  Harness h(options);

  auto file = h.engine().assets().LoadAsync("big.bin");
  // No step comes between the request and this check: headless, the file must be read by the time
  // LoadAsync returns.
  EXPECT_TRUE(file->Succeeded()) << "not read before the next frame";
  EXPECT_EQ(file->Bytes().size(), size_t{16 << 20});

  auto picture = h.engine().textures().LoadAsync("noise.png");
  h.Step();
  // Exactly one frame has passed, so the picture below was decoded and uploaded within it.
  EXPECT_EQ(h.clock().frameCount(), 1u);
  ASSERT_TRUE(picture->Succeeded()) << "not uploaded in the first frame: " << picture->error();
  EXPECT_EQ(picture->texture()->width(), 512);
}

TEST(Engine, CommandLineOptions) {
  // One command line and what parsing it must give. When ok is false the option fields are not
  // compared; an empty error means its exact text is not checked. Frames of -1 stands for no
  // --frames given.
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool headless;
    int frames;
    std::string screenshot, settings, dataDir;
    std::string error = "";
  };
  // The refused rows include a zero count, a number with letters after it, an option without its
  // value and an unknown option. The .png ending is matched in either case, as Shot.PNG shows, but
  // needs a name before it.
  const Case cases[] = {
      {{}, true, false, -1, "", "", ""},
      {{"--headless", "--frames", "5", "--screenshot", "out.png"}, true, true, 5, "out.png", "", ""},
      {{"--settings", "other.json", "--data-dir", "/tmp/d"}, true, false, -1, "", "other.json", "/tmp/d"},
      {{"--frames", "0"}, false, false, -1, "", "", ""},
      {{"--frames", "12x"}, false, false, -1, "", "", ""},
      {{"--settings"}, false, false, -1, "", "", ""},
      {{"--fullscreen"}, false, false, -1, "", "", ""},
      {{"--screenshot", "Shot.PNG"}, true, false, -1, "Shot.PNG", "", ""},
      {{"--screenshot", "x.bmp"}, false, false, -1, "", "", "", "--screenshot needs a file name ending in .png, not \"x.bmp\""},
      {{"--screenshot", ".png"}, false, false, -1, "", "", "", "--screenshot needs a file name ending in .png, not \".png\""},
      {{"--data-dir", ""}, false, false, -1, "", "", "", "--data-dir needs a folder name, not an empty one"},
  };
  for (const Case& c : cases) {
    const CommandLine cl = CommandLine::Parse(c.args);
    // Calling front() on an empty list is undefined, so the row without arguments gets a label of
    // its own.
    const std::string what = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(cl.error.empty(), c.ok) << what << ": " << cl.error;
    if (!c.error.empty()) {
      EXPECT_EQ(cl.error, c.error);
    }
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
  // A copy, so it keeps the colour from before the tap for the comparison below.
  const Color before = button->GetComponent<Image>()->color;
  h.Tap(h.CentreOf(*button) + Vec2{0, 3});  // above the button
  EXPECT_EQ(label->text, "Tap me");
  ASSERT_TRUE(h.Tap("CanvasUI/Button"));
  EXPECT_EQ(label->text, "Tapped 1 time 🎉");
  EXPECT_NE(button->GetComponent<Image>()->color, before);
  // The pointer moves only 0.2 units and is let go near the button's centre, so the press still
  // counts. The second tap also checks the plural in the label.
  h.Drag(h.CentreOf(*button), h.CentreOf(*button) + Vec2{0.2f, 0}, 3);  // a press is a tap too
  EXPECT_EQ(label->text, "Tapped 2 times 🎉");
}
