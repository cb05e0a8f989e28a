#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/text/Text.h"
#include "UiFixture.h"
#include "platform/render/Renderer.h"
#include "support/Harness.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::Harness;

namespace {

TextLayout Lay(Harness& h, const std::string& text, bool wrap = false, float width = 0) {
  TextStyle style;
  style.fontSize = 40;
  style.wrap = wrap;
  style.maxWidth = width;
  return h.engine().text().Layout(text, style);
}

std::string Pieces(const TextLayout& layout) {
  std::string out;
  for (const auto& line : layout.lines) {
    out += "[";
    for (const auto& p : line.pieces) out += (p.emoji ? "E(" : "T(") + p.utf8 + ")";
    out += "]";
  }
  return out;
}

}  // namespace

TEST(TextLayout, EmojiSequencesStayWholeAndLettersStayText) {
  Harness h;
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"Ñandú Éclair Ça", "[T(Ñandú Éclair Ça)]"},
      {"ab😀cd", "[T(ab)E(😀)T(cd)]"},
      {"🇫🇷🇪🇸", "[E(🇫🇷🇪🇸)]"},
      {"👨‍👩‍👧 ok", "[E(👨‍👩‍👧)T( ok)]"},
      {"👍🏽!", "[E(👍🏽)T(!)]"},
      {"1️⃣ 2", "[E(1️⃣)T( 2)]"},
      {"♥ vs ❤️", "[T(♥ vs )E(❤️)]"},
      {"one\ntwo", "[T(one)][T(two)]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pieces(Lay(h, c.text)), c.expected) << c.text;
  // A flag is one picture, as wide as a single emoji.
  EXPECT_NEAR(Lay(h, "🇫🇷").width, Lay(h, "😀").width, 0.01f);
}

TEST(TextLayout, ColourSpansChangeOnlyTheirOwnText) {
  Harness h;
  const TextLayout layout = Lay(h, "a <color=#FF0000>red</color> b <color=#00FF0080>half</color><b>");
  ASSERT_EQ(layout.lines.size(), 1u);
  const auto& p = layout.lines[0].pieces;
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0].utf8, "a ");
  EXPECT_FALSE(p[0].hasColor);
  EXPECT_EQ(p[1].utf8, "red");
  EXPECT_EQ(p[1].color, Color::FromBytes(255, 0, 0));
  EXPECT_EQ(p[2].utf8, " b ");
  EXPECT_EQ(p[3].color, Color::FromBytes(0, 255, 0, 128));
  EXPECT_EQ(p[4].utf8, "<b>");  // not a colour tag: shown as written
  // Malformed tags are plain text too.
  EXPECT_EQ(Pieces(Lay(h, "<color=#12>x</color>")), "[T(<color=#12>x</color>)]");
}

TEST(TextLayout, WrapsAtSpacesAndMeasuresItsPreferredSize) {
  Harness h;
  const TextLayout one = Lay(h, "word");
  const TextLayout three = Lay(h, "word word word");
  EXPECT_GT(one.width, 0);
  EXPECT_NEAR(one.height, one.lineHeight, 1e-4f);
  // Wrapped to a little more than one word, each word gets its line; trailing spaces don't count.
  const TextLayout wrapped = Lay(h, "word word word", true, one.width * 1.5f);
  ASSERT_EQ(wrapped.lines.size(), 3u);
  EXPECT_NEAR(wrapped.width, one.width, 1e-3f);
  EXPECT_NEAR(wrapped.height, 3 * one.lineHeight, 1e-3f);
  // Wide enough for everything, it stays on one line.
  EXPECT_EQ(Lay(h, "word word word", true, three.width + 1).lines.size(), 1u);
  // A word longer than the width stays whole on its own line.
  EXPECT_EQ(Lay(h, "a extraordinarily b", true, one.width).lines.size(), 3u);
  // Accented letters are one letter each: as wide as their base letters, give or take kerning.
  EXPECT_NEAR(Lay(h, "Éclair").width, Lay(h, "Eclair").width, 1.0f);
}

TEST(TextLayout, TextComponentReportsPreferredWidthAndHeight) {
  Harness h;
  auto* canvasObject = h.scene().CreateObject("CanvasUI");
  canvasObject->AddComponent<Canvas>();
  auto* o = h.scene().CreateObject("Label", canvasObject);
  auto* text = o->AddComponent<Text>("Ñandú Éclair Ça 😀");
  text->fontSize = 40;
  const float unwrapped = text->PreferredWidth();
  text->rectTransform().sizeDelta = {unwrapped + 1, 100};
  EXPECT_NEAR(text->PreferredHeight(), text->CurrentLayout().lineHeight, 1e-3f);
  text->rectTransform().sizeDelta = {unwrapped / 2, 100};
  EXPECT_GT(text->PreferredHeight(), text->CurrentLayout().lineHeight * 1.5f);
  EXPECT_NEAR(text->PreferredWidth(), unwrapped, 1e-3f);  // unwrapped width ignores the box
  text->fontSize = 80;
  EXPECT_NEAR(text->PreferredWidth(), 2 * unwrapped, unwrapped * 0.02f);
}

TEST(TextLayout, EmojiRenderAsPicturesAtTheFontsOnlySize) {
  Harness h;
  TextEngine& text = h.engine().text();
  for (const char* emoji : {"🦊", "🇫🇷", "👨‍👩‍👧", "👍🏽"}) {
    SpritePtr sprite = text.RenderEmoji(emoji);
    ASSERT_TRUE(sprite) << emoji;
    EXPECT_EQ(sprite->texture->height(), 128) << emoji;  // the 109 px font's line height
    EXPECT_EQ(text.RenderEmoji(emoji), sprite) << "cached";
  }
  EXPECT_EQ(text.RenderEmoji(""), nullptr);
  EXPECT_EQ(text.RenderEmoji("a"), nullptr);  // not in the emoji font
}

// Any text that starts with an emoji renders as one picture, so the pictures kept for reuse
// must stay few however many different texts are asked for.
TEST(TextLayout, EmojiPictureCacheKeepsOnlyTheRecentPictures) {
  Harness h;
  TextEngine& text = h.engine().text();
  const size_t bound = TextEngine::kEmojiPictureCacheSize;
  const SpritePtr fox = text.RenderEmoji("🦊");
  ASSERT_TRUE(fox);
  std::vector<std::weak_ptr<Sprite>> others;
  int firstWidth = 0;
  for (size_t i = 0; i < 2 * bound; ++i) {
    const SpritePtr sprite = text.RenderEmoji("🐝" + std::to_string(i));
    ASSERT_TRUE(sprite) << i;
    others.push_back(sprite);
    if (i == 0) firstWidth = sprite->texture->width();
    // Asked for again and again, the fox stays cached: the same picture, not a new one.
    if (i % (bound / 4) == 0) {
      EXPECT_EQ(text.RenderEmoji("🦊"), fox) << i;
    }
  }
  // Only the cache holds the others: what it still keeps is the newest ones beside the fox.
  size_t kept = 0;
  for (const auto& weak : others) kept += weak.expired() ? 0 : 1;
  EXPECT_EQ(kept, bound - 1);
  EXPECT_TRUE(others.front().expired());
  EXPECT_FALSE(others.back().expired());
  EXPECT_EQ(text.RenderEmoji("🦊"), fox);
  // A picture let go renders again as it was.
  const SpritePtr again = text.RenderEmoji("🐝0");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->texture->width(), firstWidth);
  EXPECT_EQ(again->texture->height(), 128);
}

TEST(TextLayout, MissingFontDrawsNothingAndDoesNotCrash) {
  Harness h;
  TextStyle style;
  style.font = "NoSuchFont";
  const TextLayout layout = h.engine().text().Layout("hello", style);
  EXPECT_FALSE(layout.fontFound);
  EXPECT_TRUE(layout.lines.empty());
  std::string error;
  FontFinder finder(TESSARINE_SOURCE_ASSETS "/fonts");
  EXPECT_TRUE(finder.Find("NoSuchFont", error).empty());
  EXPECT_NE(error.find("NoSuchFont"), std::string::npos);
  EXPECT_TRUE(finder.Find("../etc/passwd", error).empty());  // a name, never a path
  EXPECT_FALSE(finder.Find("DejaVuSans", error).empty());
}

namespace {

// Pixels of the frame that are mostly red, and those that are white.
std::pair<int, int> RedAndWhitePixels(Harness& h) {
  h.Step();  // a new frame, drawn with what changed since the last picture
  h.engine().DrawFrame();
  SDL_Surface* s = h.engine().renderer().ReadPixels();
  if (!s) return {0, 0};
  int red = 0, white = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      red += p[0] > 150 && p[1] < 80 && p[2] < 80;
      white += p[0] > 230 && p[1] > 230 && p[2] > 230;
    }
  SDL_FreeSurface(s);
  return {red, white};
}

}  // namespace

TEST(TextOutline, TheOutlineColourRingsTheLettersOnlyWhenAWidthIsSet) {
  Harness h(Tessarine::Testing::UiScreen());
  auto* o = h.scene().CreateObject("Label", h.Find("CanvasUI"));
  auto* text = o->AddComponent<Text>();
  text->text = "HI";
  text->fontSize = 400;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color(1, 1, 1, 1);
  text->outlineColor = Color(1, 0, 0, 1);
  text->rectTransform().sizeDelta = {1400, 600};
  const auto [redWithout, whiteWithout] = RedAndWhitePixels(h);
  EXPECT_EQ(redWithout, 0);
  ASSERT_GT(whiteWithout, 500);
  text->outlineWidth = 0.5f;
  EXPECT_GT(text->OutlinePixels(100), 0);
  const auto [red, white] = RedAndWhitePixels(h);
  EXPECT_GT(red, 300) << "the outline shows round the letters";
  EXPECT_GT(white, whiteWithout * 8 / 10) << "the letters stay on top of their outline";
}
