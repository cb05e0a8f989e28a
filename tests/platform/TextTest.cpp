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

namespace {

TextLayout Fit(Harness& h, const std::string& text, float width, float height, float fontSize, float min, bool wrap) {
  TextStyle style;
  style.fontSize = fontSize;
  style.wrap = wrap;
  return h.engine().text().LayoutToFit(text, style, width, height, min);
}

std::string LineText(const TextLine& line) {
  std::string out;
  for (const auto& p : line.pieces) out += p.utf8;
  return out;
}

}  // namespace

// Sizes are in the text's own measure at 100 (linear in the size), so the wanted size is the
// box's share of it.
TEST(TextBestFit, TakesTheLargestSizeThatFitsFromTheMinimumUpOrCutsWithAnEllipsis) {
  Harness h;
  const std::string decomposed = "E\u0301E\u0301E\u0301E\u0301E\u0301E\u0301E\u0301E\u0301";  // É with a combining accent
  struct Case {
    const char* name;
    std::string text;
    float widthShare, heightShare;  // the box against the text's width and height at 100
    float fontSize, min;
    bool wrap;
    float size;  // the size chosen
    bool cut;
  };
  const std::vector<Case> cases{
      {"fits at its own size", "HUMMINGBIRD", 1.2f, 2, 80, 40, false, 80, false},
      {"shrinks to half the width", "HUMMINGBIRD", 0.505f, 2, 80, 30, false, 50, false},
      {"shrinks to the height", "HUMMINGBIRD", 5, 0.425f, 80, 30, false, 42, false},
      {"stops at the minimum and is cut", "HUMMINGBIRD", 0.25f, 2, 80, 40, false, 40, true},
      {"accents measure as letters", "ÉCLAIRÉES", 0.605f, 2, 80, 20, false, 60, false},
      {"a combining accent goes with its letter", decomposed, 0.2f, 2, 80, 40, false, 40, true},
      {"an emoji shrinks like a letter", "🦊 FOX", 0.305f, 2, 80, 10, false, 30, false},
      {"an emoji is cut whole", "🦊🦊🦊🦊🦊🦊", 0.3f, 2, 80, 60, false, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout at100 = Fit(h, c.text, 1e6f, 1e6f, 100, 100, false);
    const float width = at100.width * c.widthShare, height = at100.height * c.heightShare;
    const TextLayout fitted = Fit(h, c.text, width, height, c.fontSize, c.min, c.wrap);
    EXPECT_FLOAT_EQ(fitted.fontSize, c.size);
    EXPECT_EQ(fitted.cut, c.cut);
    ASSERT_FALSE(fitted.lines.empty());
    EXPECT_LE(fitted.width, width + 1e-3f) << "never wider than its box";
    EXPECT_LE(fitted.height, std::max(height, fitted.lineHeight) + 1e-3f);
    const std::string shown = LineText(fitted.lines.back());
    if (c.cut) {
      EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
      // What is left is the text's own beginning, with no accent torn off its letter.
      const std::string kept = shown.substr(0, shown.size() - 3);
      EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << shown;
      if (c.text == decomposed && !kept.empty()) {
        EXPECT_EQ(kept.substr(kept.size() - 2), "\u0301") << shown;
      }
      if (c.text.starts_with("🦊")) {
        EXPECT_EQ(kept.size() % 4, 0u) << "a fox cut in half: " << shown;
      }
    } else {
      EXPECT_EQ(shown, c.text);
    }
  }
}

TEST(TextBestFit, WrappedTextTakesTheLargestSizeWhoseLinesFitTheBox) {
  Harness h;
  const std::string text = "word word word";
  const TextLayout two40 = Fit(h, "word word", 1e6f, 1e6f, 40, 40, false);
  // Two words a line at 40 fill the box: any larger size needs three lines, which are too tall.
  const TextLayout fitted = Fit(h, text, two40.width + 1, 2 * two40.lineHeight + 1, 80, 20, true);
  EXPECT_FLOAT_EQ(fitted.fontSize, 40);
  EXPECT_FALSE(fitted.cut);
  ASSERT_EQ(fitted.lines.size(), 2u);
  EXPECT_EQ(LineText(fitted.lines[0]), "word word");
  // With a minimum above that, the lines past the box's height go and the last ends in "…".
  const TextLayout cut = Fit(h, text, two40.width * 1.05f + 1, 1.5f * two40.lineHeight * 1.5f, 80, 60, true);
  EXPECT_FLOAT_EQ(cut.fontSize, 60);
  EXPECT_TRUE(cut.cut);
  ASSERT_EQ(cut.lines.size(), 1u);
  const std::string shown = LineText(cut.lines[0]);
  EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
  EXPECT_LE(cut.width, two40.width * 1.05f + 1 + 1e-3f);
}

TEST(TextBestFit, AGlyphTheFontLacksStillMeasures) {
  Harness h;
  // DejaVu Sans has no Han letters: they measure as the font's missing-letter box, so a box
  // still shrinks them rather than taking them as nothing.
  const TextLayout han = Fit(h, "漢字漢字", 1e6f, 1e6f, 100, 100, false);
  ASSERT_FALSE(han.lines.empty());
  EXPECT_GT(han.width, 100);
  const TextLayout fitted = Fit(h, "漢字漢字", han.width * 0.505f, 1e6f, 100, 10, false);
  EXPECT_FLOAT_EQ(fitted.fontSize, 50);
}

TEST(TextBestFit, ATextComponentDrawsInsideItsRectangleAtTheFittedSize) {
  Harness h(Tessarine::Testing::UiScreen());
  auto* o = h.scene().CreateObject("Label", h.Find("CanvasUI"));
  auto* text = o->AddComponent<Text>();
  text->text = "A remote message far longer than any button could ever hold in one line";
  text->fontSize = 60;
  text->bestFit = true;
  text->bestFitMin = 30;
  text->wrap = false;
  text->alignment = TextAnchor::MiddleCenter;
  text->rectTransform().sizeDelta = {500, 100};
  const Rect drawn = text->DrawnRect();
  EXPECT_GE(drawn.x, -250 - 1e-3f);
  EXPECT_LE(drawn.x + drawn.width, 250 + 1e-3f);
  EXPECT_TRUE(text->CurrentLayout().cut);
  EXPECT_FLOAT_EQ(text->CurrentLayout().fontSize, 30);
  // Widened, it is laid out again for the new width: whole at a larger size.
  text->text = "Go";
  EXPECT_FLOAT_EQ(text->CurrentLayout().fontSize, 60);
  EXPECT_FALSE(text->CurrentLayout().cut);
  h.engine().DrawFrame();  // draws at the fitted size without complaint
}
