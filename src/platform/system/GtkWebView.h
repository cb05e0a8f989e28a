#pragma once
// The desktop's web view: WebKitGTK pages placed as child windows of the game's X11 window,
// each inset by its margins and placed again when the window's size changes. A page's links
// reach the game through the message scheme, registered with the web context.
#include <memory>
#include <string>
#include <vector>

#include "platform/system/WebView.h"

struct SDL_Window;

namespace Tessarine::Platform {

class GtkWebView final : public WebView {
 public:
  // Starts GTK and the web context over the window; nullptr with error where no view can
  // start (not an X11 window, no display, the library fails).
  static std::unique_ptr<GtkWebView> Start(SDL_Window* window, std::string& error);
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

// The desktop's view for the window: WebKitGTK where it starts, the system browser elsewhere.
std::unique_ptr<WebView> CreateDesktopWebView(SDL_Window* window, UrlOpener& urls);

}  // namespace Tessarine::Platform
