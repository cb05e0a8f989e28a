#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/text/Text.h"
#include "support/Harness.h"
#include "support/TestFiles.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::Harness;
using Tessarine::Testing::HarnessOptions;

namespace {

// How far a frame may stray from its golden picture: another FreeType or SDL build may move a
// few edge pixels by some levels; a wrong glyph, a lost accent or a wrong colour moves more.
constexpr int kChannelTolerance = 48;
constexpr double kMaxDifferentFraction = 0.0001;  // 15 pixels here; one lost accent is 30

struct Comparison {
  bool sameSize = false;
  double differentFraction = 1;
};

Comparison Compare(SDL_Surface* a, SDL_Surface* b) {
  Comparison c;
  if (!a || !b || a->w != b->w || a->h != b->h) return c;
  c.sameSize = true;
  SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  long different = 0;
  for (int y = 0; y < ca->h; ++y)
    for (int x = 0; x < ca->w; ++x) {
      const auto* pa = static_cast<const uint8_t*>(ca->pixels) + y * ca->pitch + x * 4;
      const auto* pb = static_cast<const uint8_t*>(cb->pixels) + y * cb->pitch + x * 4;
      for (int k = 0; k < 3; ++k)
        if (std::abs(pa[k] - pb[k]) > kChannelTolerance) { ++different; break; }
    }
  c.differentFraction = static_cast<double>(different) / (static_cast<double>(ca->w) * ca->h);
  SDL_FreeSurface(ca);
  SDL_FreeSurface(cb);
  return c;
}

}  // namespace

// The golden picture is tests/fixtures/text-accents-emoji.png. After an intended change to text
// drawing, regenerate it by running this test once with TESSARINE_UPDATE_GOLDEN=1 in the
// environment (e.g. TESSARINE_UPDATE_GOLDEN=1 build/ci/tests_platform
// --gtest_filter='Screenshot.*'), look at the new picture, and commit it.
TEST(Screenshot, TextWithAccentsAndEmojiMatchesTheGoldenPicture) {
  HarnessOptions options;
  options.width = 480;
  options.height = 320;
  Harness h(options);
  auto* cam = h.scene().CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 12.8f;
  camera->backgroundColor = Color::FromBytes(30, 30, 60);
  auto* canvasObject = h.scene().CreateObject("CanvasUI");
  canvasObject->AddComponent<Canvas>();
  auto* line = h.scene().CreateObject("Accents", canvasObject);
  auto* text = line->AddComponent<Text>("Ñandú Éclair Ça\nàéîõü ÀÉÎÕÜ ß\n😀 🇫🇷 👍🏽 👨‍👩‍👧 <color=#FFCC00>¡Olé!</color>");
  text->fontSize = 300;
  text->alignment = TextAnchor::MiddleCenter;
  text->rectTransform().sizeDelta = {3800, 2500};
  h.Step();

  const std::filesystem::path golden = TESSARINE_TEST_FIXTURES "/text-accents-emoji.png";
  const std::filesystem::path actual = Tessarine::Tests::PictureFile("text-accents-emoji.png");
  ASSERT_TRUE(h.Screenshot(actual));
  if (std::getenv("TESSARINE_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden picture written: " << golden;
  }
  SDL_Surface* expected = IMG_Load(golden.string().c_str());
  ASSERT_NE(expected, nullptr) << "missing golden picture " << golden;
  SDL_Surface* got = IMG_Load(actual.string().c_str());
  const Comparison c = Compare(expected, got);
  EXPECT_TRUE(c.sameSize);
  EXPECT_LE(c.differentFraction, kMaxDifferentFraction) << "see " << actual << "; differing: " << c.differentFraction;
  SDL_FreeSurface(expected);
  SDL_FreeSurface(got);
}
