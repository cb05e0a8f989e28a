// Every letter of every word list is drawn by the game's text font, and every emoji of the
// emoji sets by the colour emoji font; a screenshot of one word list per language and one
// emoji set is written to the build folder's pictures/ for a person to look at.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/Harness.h"
#include "support/TestFiles.h"
#include "core/Utf8.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/text/FontFinder.h"
#include "platform/system/Json.h"
#include "platform/text/Text.h"
#include "platform/text/TextEngine.h"

using namespace Tessarine;
using Platform::Json;

namespace {

const std::filesystem::path kAssets = TESSARINE_SOURCE_ASSETS;

// Parses with exceptions turned off: a missing file reads as empty text, and that or malformed
// JSON gives a discarded value. Callers must therefore test is_object() before they use the
// result.
Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return Json::parse(ss.str(), nullptr, false);
}

}  // namespace

TEST(ContentGlyphs, EveryWordLetterIsInTheTextFont) {
  if (!std::filesystem::exists(kAssets / "CategoryWords")) GTEST_SKIP() << "no word lists in assets/";
  // No Harness is built in this test, so SDL_ttf has to be started by hand before a font can be
  // opened.
  ASSERT_EQ(TTF_Init(), 0);
  Platform::FontFinder finder(kAssets / "fonts");
  std::string error;
  const auto fontFile = finder.Find("DejaVuSans", error);
  ASSERT_FALSE(fontFile.empty()) << error;
  // The size does not matter here, since the test asks which glyphs the font holds and not how
  // they look.
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 32);
  ASSERT_NE(font, nullptr);
  for (const char* lang : {"en", "es", "fr"}) {
    const Json words = ReadJson(kAssets / "CategoryWords" / (std::string("category-words-") + lang + ".json"));
    ASSERT_TRUE(words.is_object()) << lang;
    // Goes through the words by code point, not by byte, so an accented letter is looked up as one
    // character. The space is exempt because it has nothing to draw. A failure prints the
    // language, the category, the word and the code point in hexadecimal.
    for (const auto& [key, list] : words.items())
      for (const auto& word : list)
        for (char32_t c : Core::Utf8::ToCodePoints(word.get<std::string>()))
          EXPECT_TRUE(c == U' ' || TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
              << lang << " " << key << " " << word.get<std::string>() << " U+" << std::hex << static_cast<uint32_t>(c);
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

TEST(ContentGlyphs, EveryEmojiRendersAndAScreenshotShowsThem) {
  const Json sets = ReadJson(kAssets / "EmojiSets" / "emoji-sets.json");
  if (!sets.is_object()) GTEST_SKIP() << "no emoji sets in assets/";
  Testing::Harness harness({.width = 720, .height = 1152});
  auto& text = harness.engine().text();
  // The JSON is const, so operator[] cannot add a missing member: "categories" has to be in the
  // file, and so does "flagemojis" further down.
  for (const auto& [key, list] : sets["categories"].items()) {
    EXPECT_GE(list.size(), 30u) << key;
    for (const auto& emoji : list) EXPECT_NE(text.RenderEmoji(emoji.get<std::string>()), nullptr) << key << " " << emoji;
  }

  // One word list per language and the flags set, for a person to look at.
  auto& scene = harness.scene();
  auto* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<Platform::Camera>()->orthographicSize = 12.8f;
  auto* canvas = scene.CreateObject("CanvasUI");
  canvas->AddComponent<Platform::Canvas>();
  // Each block moves y down by 650, which leaves 50 between boxes 600 high: the words stand at
  // 1000, 350 and -300 and the flags at -950. A language without a word list is skipped before y
  // changes, so it leaves no gap.
  float y = 1000;
  for (const char* lang : {"en", "es", "fr"}) {
    const Json words = ReadJson(kAssets / "CategoryWords" / (std::string("category-words-") + lang + ".json"));
    if (!words.is_object()) continue;
    std::string line;
    int n = 0;
    // Takes the first category only and stops after its 14th word; n is still 0 at the first word,
    // so the line does not start with a separator.
    for (const auto& w : words.begin().value()) {
      line += (n ? "  " : "") + w.get<std::string>();
      if (++n == 14) break;
    }
    auto* o = scene.CreateObject(std::string("Words-") + lang, canvas);
    auto* t = o->AddComponent<Platform::Text>(line);
    t->fontSize = 64;
    t->rectTransform().sizeDelta = {1500, 600};
    t->rectTransform().anchoredPosition = {0, y};
    y -= 650;
  }
  std::string flags;
  for (const auto& e : sets["categories"]["flagemojis"]) flags += e.get<std::string>() + " ";
  auto* o = scene.CreateObject("Flags", canvas);
  auto* t = o->AddComponent<Platform::Text>(flags);
  t->fontSize = 90;
  t->rectTransform().sizeDelta = {1500, 700};
  t->rectTransform().anchoredPosition = {0, y};
  // Frames have to run before there is a picture to save. The check after this covers only the
  // saving, not what the picture shows.
  harness.Step(2);
  EXPECT_TRUE(harness.Screenshot(Tests::PictureFile("content-glyphs.png")));
}
