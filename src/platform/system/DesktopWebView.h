#pragma once
// The desktop's web view, chosen for the game's window. WebKitGTK lives in a module of its own
// beside the program (GtkWebView.h), loaded only when a window asks for a view: a headless run
// or a window without X11 never maps WebKit and GTK, which would hold tens of megabytes.
#include <memory>
#include <string>

#include "platform/system/WebView.h"

struct SDL_Window;

namespace Tessarine::Platform {

// Where the web view's module is: beside the running program.
std::string GtkWebViewModulePath();

// Loads the module at modulePath and starts its view over the window; nullptr with error where
// no view can start (not an X11 window, the module is missing or does not load, no display).
std::unique_ptr<WebView> StartGtkWebView(SDL_Window* window, const std::string& modulePath, std::string& error);

// The desktop's view for the window: WebKitGTK where it starts, the system browser elsewhere.
std::unique_ptr<WebView> CreateDesktopWebView(SDL_Window* window, UrlOpener& urls,
                                              const std::string& modulePath = GtkWebViewModulePath());

}  // namespace Tessarine::Platform
