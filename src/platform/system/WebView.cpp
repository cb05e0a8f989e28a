#include "platform/system/WebView.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/system/Log.h"
#include "platform/system/SystemServices.h"
#include "platform/text/TextEngine.h"
#include "platform/text/Utf8.h"

namespace Tessarine::Platform {

namespace {

constexpr const char* ELLIPSIS = "\u2026";

// The address as it fits in a width of pixels: whole, or its end after an ellipsis, since the
// end of an address names the page. Cut by code point.
std::string FittedAddress(TextEngine& text, const std::string& address, const TextStyle& style, float width) {
  if (text.Layout(address, style).width <= width) return address;
  const std::u32string points = Utf8::ToCodePoints(address);
  const auto shortened = [&](size_t dropped) { return ELLIPSIS + Utf8::FromCodePoints(points.substr(dropped)); };
  // The fewest code points dropped from the front for the rest to fit.
  size_t low = 1, high = points.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (text.Layout(shortened(mid), style).width <= width) high = mid;
    else low = mid + 1;
  }
  return shortened(low);
}

// One line of text with its top-left corner at a point of y-up pixels.
void DrawLine(RenderContext& context, TextEngine& text, const std::string& line, const TextStyle& style,
              int pixelSize, Vec2 topLeft, Color color) {
  const TextLayout layout = text.Layout(line, style);
  if (!layout.fontFound || layout.lines.empty()) return;
  const float baseline = topLeft.y - layout.ascent;
  for (const TextPiece& piece : layout.lines.front().pieces) {
    const TexturePtr texture = text.PieceTexture(style.font, pixelSize, piece);
    if (!texture) continue;
    // A text piece's picture is at the line's pixel size, an emoji's at the emoji font's.
    const float scale = piece.emoji ? static_cast<float>(pixelSize) / TextEngine::kEmojiPixelSize : 1.0f;
    const float ascent = static_cast<float>(text.PieceAscent(style.font, pixelSize, piece.emoji)) * scale;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    context.DrawQuad(texture.get(), {0, 0, w, h}, Mat3::Identity(),
                     {topLeft.x + piece.x, baseline + ascent - h * scale, w * scale, h * scale},
                     piece.emoji ? Color::White() : color);
  }
}

}  // namespace

void RecordingWebView::Page::DeliverLoaded() {
  if (onLoaded) onLoaded(address());
}

void RecordingWebView::Page::DeliverMessage(const std::string& message) {
  if (onMessage) onMessage(message);
}

RecordingWebView::Page::~Page() {
  if (owner) owner->pages.erase(std::remove(owner->pages.begin(), owner->pages.end(), this), owner->pages.end());
}

void RecordingWebView::DrawOverFrame(RenderContext& context) {
  const float width = static_cast<float>(context.pixelWidth()), height = static_cast<float>(context.pixelHeight());
  for (const Page* page : pages) {
    if (!page->isVisible) continue;
    const WebViewMargins& m = page->margins;
    // Margins are pixels from the surface's edges; the context's units are y-up pixels.
    const Rect rect{static_cast<float>(m.left), static_cast<float>(m.bottom),
                    width - static_cast<float>(m.left + m.right), height - static_cast<float>(m.top + m.bottom)};
    if (rect.width <= 0 || rect.height <= 0) continue;
    const Mat3 identity = Mat3::Identity();
    context.DrawQuad(nullptr, {}, identity, rect, BORDER_COLOR, true);
    const float b = std::min({static_cast<float>(BORDER_PIXELS), rect.width / 2, rect.height / 2});
    const Rect inside{rect.x + b, rect.y + b, rect.width - 2 * b, rect.height - 2 * b};
    context.DrawQuad(nullptr, {}, identity, inside, PAGE_COLOR, true);
    TextEngine* text = context.textEngine();
    const std::string address = page->address();
    if (!text || address.empty()) continue;
    // About the size of a browser's address bar on a phone-shaped surface.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(height / 48)), 10, 40);
    TextStyle style;
    style.fontSize = static_cast<float>(pixelSize);  // text units are then pixels
    style.richText = false;
    const float padding = static_cast<float>(ADDRESS_PADDING);
    context.PushClip(context.PixelBounds(identity, inside));
    DrawLine(context, *text, FittedAddress(*text, address, style, inside.width - 2 * padding), style, pixelSize,
             {inside.x + padding, inside.y + inside.height - padding}, ADDRESS_COLOR);
    context.PopClip();
  }
}

std::unique_ptr<WebPage> RecordingWebView::CreatePage() {
  auto page = std::make_unique<Page>();
  page->owner = this;
  pages.push_back(page.get());
  ++createdCount;
  return page;
}

namespace {

// The game's own pages are packaged files, which the URL opener keeps away from the system:
// they go to the same browser launch (xdg-open, no shell, the address as one argument).
class PageBrowser final : public UrlOpener {
 public:
  bool OpenPage(const std::string& url) { return OpenWithSystem(url); }
};

class BrowserPage final : public WebPage {
 public:
  explicit BrowserPage(UrlOpener& urls) : urls_(urls) {}
  void SetMargins(const WebViewMargins&) override {}
  void SetVisible(bool) override {}
  void Load(const std::string& url) override {
    const bool isPackaged = url.rfind("file://", 0) == 0;
    if (!(isPackaged ? PageBrowser().OpenPage(url) : urls_.Open(url))) Log::Warn("web view: the system browser was not given " + url);
  }
  void EvaluateJavaScript(const std::string&) override {}

 private:
  UrlOpener& urls_;
};

}  // namespace

std::unique_ptr<WebPage> BrowserWebView::CreatePage() { return std::make_unique<BrowserPage>(urls_); }

}  // namespace Tessarine::Platform
