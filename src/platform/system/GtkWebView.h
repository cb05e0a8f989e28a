#pragma once
// The desktop's web view: WebKitGTK pages placed as child windows of the game's X11 window,
// each inset by its margins and placed again when the window's size changes. A page's links
// reach the game through the message scheme, registered with the web context.
//
// Built as a module of its own (DesktopWebView.h loads it): only this module links WebKitGTK.
#include <memory>
#include <string>
#include <vector>

#include "platform/system/WebView.h"

struct SDL_Window;

namespace Tessarine::Platform {

class GtkWebView final : public WebView {
 public:
  // Starts GTK and the web context over the window, whose X11 window is parentWindow; nullptr
  // with error where no view can start (no display, the library fails).
  static std::unique_ptr<GtkWebView> Start(SDL_Window* window, unsigned long parentWindow, std::string& error);
  ~GtkWebView() override;

  std::unique_ptr<WebPage> CreatePage() override;
  // Runs GTK's pending work while a page exists, and places the pages again after a resize.
  void Pump() override;

  struct Page;

 private:
  GtkWebView() = default;
  SDL_Window* window_ = nullptr;
  unsigned long parentWindow_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<Page*> pages_;
};

// The module's one entry, looked up by name once it is loaded: GtkWebView::Start, its view
// handed over to the caller.
using GtkWebViewStart = WebView*(SDL_Window* window, unsigned long parentWindow, std::string* error);
inline constexpr const char* GTK_WEB_VIEW_START = "TessarineStartGtkWebView";

}  // namespace Tessarine::Platform

extern "C" Tessarine::Platform::GtkWebViewStart TessarineStartGtkWebView;
