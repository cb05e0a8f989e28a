#pragma once
// A web page shown in its own view over the game, inset from the window's edges by margins in
// pixels: it loads an address, runs scripts in the page and hands the page's messages back.
// Links in a page reach the game as messages whose address begins with the message scheme.
//
// The recording back end (tests, headless runs) loads nothing: it keeps what it was asked and
// lets a test deliver the end of a load and the page's messages, and draws each visible page
// as a plain rectangle with its address over the frame, so that a headless picture shows
// where the page is and which page it is. The browser back end (a
// desktop where no view can start) opens the address in the system browser. The desktop's own
// view is GtkWebView.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class RenderContext;
class UrlOpener;

struct WebViewMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WebViewMargins&) const = default;
};

// One page in its view; the view goes with the object.
class WebPage {
 public:
  virtual ~WebPage() = default;
  virtual void SetMargins(const WebViewMargins& margins) = 0;
  virtual void SetVisible(bool isVisible) = 0;
  virtual void Load(const std::string& url) = 0;
  virtual void EvaluateJavaScript(const std::string& script) = 0;

  // Called when a load finished, with its address.
  std::function<void(const std::string& url)> onLoaded;
  // Called with a message of the page (the address after the message scheme).
  std::function<void(const std::string& message)> onMessage;
};

class WebView {
 public:
  // The scheme a page's links are given so that following one becomes a message.
  static constexpr const char* MESSAGE_SCHEME = "tessarine-msg:";

  virtual ~WebView() = default;
  virtual std::unique_ptr<WebPage> CreatePage() = 0;

  // Lets the view do its pending work (loads, scripts, messages); called once a frame.
  virtual void Pump() {}
  // Draws the pages over a frame the engine has drawn, after the scene, as a view's own
  // window would sit above the game's; a view the system draws in its own window draws nothing.
  virtual void DrawOverFrame(RenderContext& /*context*/) {}
};

// Records every page: its loads, scripts, margins and visibility; a test plays the page. Each
// visible page is drawn as a filled rectangle inset by its margins, with a thin border and,
// once it has loaded something, its last address along its top.
class RecordingWebView final : public WebView {
 public:
  // A cool grey, unlike the frames' white and near-black, so the page reads as its own surface.
  static constexpr Color PAGE_COLOR = Color::FromBytes(0xE4, 0xE8, 0xEE);
  static constexpr Color BORDER_COLOR = Color::FromBytes(0x8A, 0x90, 0x99);
  static constexpr Color ADDRESS_COLOR = Color::FromBytes(0x30, 0x34, 0x3B);
  // The border's thickness and the address's gap from it, in pixels.
  static constexpr int BORDER_PIXELS = 1;
  static constexpr int ADDRESS_PADDING = 6;

  struct Page final : WebPage {
    void SetMargins(const WebViewMargins& m) override { margins = m; }
    void SetVisible(bool isVisible_) override { isVisible = isVisible_; }
    void Load(const std::string& url) override { loads.push_back(url); }
    void EvaluateJavaScript(const std::string& script) override { scripts.push_back(script); }
    // What the view would do when the last load finished, and when the page sent a message.
    void DeliverLoaded();
    void DeliverMessage(const std::string& message);
    // The address last loaded (empty before any load).
    std::string address() const { return loads.empty() ? std::string() : loads.back(); }
    ~Page() override;

    RecordingWebView* owner = nullptr;
    WebViewMargins margins;
    bool isVisible = false;
    std::vector<std::string> loads;
    std::vector<std::string> scripts;
  };

  std::unique_ptr<WebPage> CreatePage() override;
  // Draws the visible pages, oldest first, so that the newest is on top.
  void DrawOverFrame(RenderContext& context) override;
  // The pages alive now, oldest first.
  std::vector<Page*> pages;
  int createdCount = 0;
};

// Hands each address, a packaged page's too, to the system browser; scripts and messages have
// nowhere to go.
class BrowserWebView final : public WebView {
 public:
  explicit BrowserWebView(UrlOpener& urls) : urls_(urls) {}
  std::unique_ptr<WebPage> CreatePage() override;

 private:
  UrlOpener& urls_;
};

}  // namespace Tessarine::Platform
