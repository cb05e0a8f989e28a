// The recording web view draws each visible page over the frame: its rectangle inset by its
// margins, a thin border, and its address fitted along the top.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/system/WebView.h"
#include "support/Harness.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::Harness;
using Tessarine::Testing::HarnessOptions;

namespace {

constexpr int WIDTH = 400, HEIGHT = 640;
// Far from the page's and the border's colours, so a sampled pixel can belong to just one of the
// three.
constexpr Color BACKDROP = Color::FromBytes(0xC0, 0x20, 0x20);

// A frame read back: colours by SDL pixel (x right, y down from the top).
struct Frame {
  int width = 0, height = 0;
  std::vector<Color> pixels;
  // Does no bounds check: callers keep x and y inside the frame.
  Color At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Allows about 5 steps of 255 in each channel, for rounding on the way through the renderer, and
// ignores alpha.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// A scene of nothing but a camera on a red backdrop, with a recording web view given to it.
class WebViewDrawing : public ::testing::Test {
 protected:
  WebViewDrawing() : harness_(Options()) { harness_.scene().Provide<WebView>(&web_); }
  // Withdraws the web view while the harness is still alive, so the scene holds no pointer to it
  // during teardown.
  ~WebViewDrawing() override { harness_.scene().Provide<WebView>(nullptr); }

  static HarnessOptions Options() {
    HarnessOptions o;
    o.width = WIDTH;
    o.height = HEIGHT;
    o.build = [](Engine& e) {
      auto* cam = e.scene().CreateObject("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().localPosition = {0, 0, -10};
      cam->AddComponent<Camera>()->backgroundColor = BACKDROP;
    };
    return o;
  }

  // The next frame, drawn.
  Frame Draw() {
    harness_.Step();
    harness_.engine().DrawFrame();
    // Read after the frame is drawn. The surface belongs to the caller, who has to free it.
    SDL_Surface* s = harness_.engine().renderer().ReadPixels();
    Frame f;
    // A failed read gives an empty frame of size 0 by 0.
    if (!s) return f;
    f.width = s->w;
    f.height = s->h;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        // Rows are found by pitch, not by width * 4, since a surface may pad its rows. Pixels are
        // appended row by row, the order in which At looks them up.
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;  // RGBA bytes
        f.pixels.push_back(Color::FromBytes(p[0], p[1], p[2], p[3]));
      }
    SDL_FreeSurface(s);
    return f;
  }

  // The caller owns the page, and dropping it closes it. An empty address means that Load is never
  // called, which is different from loading an empty one.
  std::unique_ptr<WebPage> Page(const WebViewMargins& margins, bool isVisible, const std::string& address) {
    auto page = web_.CreatePage();
    page->SetMargins(margins);
    page->SetVisible(isVisible);
    if (!address.empty()) page->Load(address);
    return page;
  }

  // Declared before the harness, so it is built first and destroyed last, after the scene that was
  // given its address.
  RecordingWebView web_;
  Harness harness_;
};

// The pixels, inside the page's border, that are neither the page's colour nor its border's:
// the address's letters.
struct Letters {
  // The bounds start inside out, so the first letter pixel sets all four. With a count of 0 they
  // mean nothing.
  int count = 0, left = WIDTH, right = -1, top = HEIGHT, bottom = -1;
};

Letters LettersIn(const Frame& f, const WebViewMargins& m) {
  Letters letters;
  const int b = RecordingWebView::BORDER_PIXELS;
  for (int y = m.top + b; y < HEIGHT - m.bottom - b; ++y)
    for (int x = m.left + b; x < WIDTH - m.right - b; ++x)
      if (!Near(f.At(x, y), RecordingWebView::PAGE_COLOR)) {
        ++letters.count;
        letters.left = std::min(letters.left, x);
        letters.right = std::max(letters.right, x);
        letters.top = std::min(letters.top, y);
        letters.bottom = std::max(letters.bottom, y);
      }
  return letters;
}

TEST_F(WebViewDrawing, AVisiblePageFillsItsMarginRectangleWithItsAddressAlongTheTop) {
  struct Case {
    const char* what;
    WebViewMargins margins;
    std::string address;
  };
  const Case cases[] = {
      {"a short address", {5, 62, 5, 101}, "file:///assets/Pages/license.html"},
      {"no load yet", {20, 30, 40, 50}, ""},
      {"an address wider than the page, accents included",
       {30, 100, 60, 200},
       "https://pages.tessarine.example/" + std::string(60, 'x') + "/conditions-générales/privacy.html?dark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto page = Page(c.margins, true, c.address);
    const Frame f = Draw();
    const WebViewMargins& m = c.margins;
    // Right and bottom are the last pixels inside the page, hence the -1: with margins of 5 on
    // both sides the columns run from 5 to 394.
    const int left = m.left, right = WIDTH - m.right - 1, top = m.top, bottom = HEIGHT - m.bottom - 1;
    const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    using Points = std::vector<std::pair<int, int>>;
    // The page's corners and middle clear of the address, its edges, and just outside them.
    const Points onPage = {{left + 3, bottom - 3}, {right - 3, bottom - 3}, {right - 3, top + 3}, {middleX, middleY}};
    // Sampled on the outermost pixels of the rectangle, so a border drawn one pixel too far in or
    // out is noticed.
    const Points edges = {{left, middleY}, {right, middleY}, {middleX, top}, {middleX, bottom}};
    const Points outside = {{left - 2, middleY}, {right + 2, middleY}, {middleX, top - 2}, {middleX, bottom + 2}};
    for (auto [x, y] : onPage) EXPECT_TRUE(Near(f.At(x, y), RecordingWebView::PAGE_COLOR)) << x << "," << y;
    for (auto [x, y] : edges) EXPECT_TRUE(Near(f.At(x, y), RecordingWebView::BORDER_COLOR)) << x << "," << y;
    for (auto [x, y] : outside) EXPECT_TRUE(Near(f.At(x, y), BACKDROP)) << x << "," << y;
    const Letters letters = LettersIn(f, m);
    if (c.address.empty()) {
      EXPECT_EQ(letters.count, 0) << "nothing loaded, nothing written";
      // Without letters the bounds still hold their starting values, so the checks below cannot
      // apply.
      continue;
    }
    EXPECT_GT(letters.count, 30);
    // One line along the top, within the padding on both sides, however long the address.
    const int inset = RecordingWebView::BORDER_PIXELS + RecordingWebView::ADDRESS_PADDING;
    // One pixel of slack is left on the top, left and right for the soft rims of letters.
    EXPECT_GE(letters.top, top + inset - 1);
    EXPECT_LT(letters.bottom, top + inset + 30);
    EXPECT_GE(letters.left, left + inset - 1);
    EXPECT_LE(letters.right, right - inset + 1);
    // Holds for the long address only. Its page is 310 pixels wide, so the text has to span more
    // than 309 * 3 / 4 = 231 of them.
    if (c.address.size() > 60) {
      EXPECT_GT(letters.right - letters.left, (right - left) * 3 / 4) << "fitted, not dropped";
    }
  }
}

TEST_F(WebViewDrawing, AHiddenPageOrOneWithoutRoomLeavesTheFrameAsWithoutIt) {
  // Taken before any page exists, as the picture that the cases below must reproduce.
  const Frame without = Draw();
  struct Case {
    const char* what;
    WebViewMargins margins;
    bool isVisible;
  };
  // The margins that are too wide leave 400 - 200 - 200 = 0 columns, and those that are too tall
  // leave 640 - 700 = -60 rows, so both an empty and a negative size are covered.
  const Case cases[] = {
      {"hidden", {5, 62, 5, 101}, false},
      {"margins wider than the surface", {200, 10, 200, 10}, true},
      {"margins taller than the surface", {5, 400, 5, 300}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto page = Page(c.margins, c.isVisible, "file:///assets/Pages/license.html");
    const Frame f = Draw();
    ASSERT_EQ(f.pixels.size(), without.pixels.size());
    // Compared exactly and over the whole frame, so that even a single stray border pixel or
    // letter fails.
    EXPECT_TRUE(f.pixels == without.pixels);
  }
}

TEST_F(WebViewDrawing, TheNewestPageDrawsOnTopAndAClosedPageGoesFromTheFrame) {
  auto older = Page({5, 5, 5, 5}, true, "");
  auto newer = Page({100, 100, 100, 100}, true, "");
  const Frame both = Draw();
  EXPECT_TRUE(Near(both.At(WIDTH / 2, HEIGHT / 2), RecordingWebView::PAGE_COLOR));
  // Column 100 is the newer page's left border and lies well inside the older one, so its colour
  // tells which was drawn last.
  EXPECT_TRUE(Near(both.At(100, HEIGHT / 2), RecordingWebView::BORDER_COLOR)) << "the newer page's border over the older";
  // Destroying the page is what closes it; the next frame shows the older page at the same pixel.
  newer.reset();
  const Frame one = Draw();
  EXPECT_TRUE(Near(one.At(100, HEIGHT / 2), RecordingWebView::PAGE_COLOR));
  older.reset();
  EXPECT_TRUE(Near(Draw().At(WIDTH / 2, HEIGHT / 2), BACKDROP));
}

}  // namespace
