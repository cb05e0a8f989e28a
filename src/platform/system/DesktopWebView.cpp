#include "platform/system/DesktopWebView.h"

#include <SDL.h>
#include <dlfcn.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/system/GtkWebView.h"
#include "platform/system/Log.h"

#include <SDL_syswm.h>  // last: Xlib's macros

namespace Tessarine::Platform {

std::string GtkWebViewModulePath() {
  char* base = SDL_GetBasePath();
  const std::string folder = base ? base : "";
  SDL_free(base);
  return folder + TESSARINE_WEB_VIEW_MODULE;
}

std::unique_ptr<WebView> StartGtkWebView(SDL_Window* window, const std::string& modulePath, std::string& error) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    error = "the game's window is not an X11 window";
    return nullptr;
  }
#if defined(__SANITIZE_ADDRESS__)
  // This toolchain's LeakSanitizer cannot walk the thread-local storage of libraries loaded
  // while running (it reads a bogus range and stops the process at exit): a process that loads
  // the module checks its leaks now, once, and not at exit.
  __lsan_do_leak_check();
#endif
  // Never closed: GTK cannot be unloaded, and its objects live as long as the process.
  void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    error = "the web view's module did not load (" + std::string(why ? why : modulePath) + ")";
    return nullptr;
  }
  auto* start = reinterpret_cast<GtkWebViewStart*>(dlsym(module, GTK_WEB_VIEW_START));
  if (!start) {
    error = "the web view's module " + modulePath + " has no " + GTK_WEB_VIEW_START;
    return nullptr;
  }
  return std::unique_ptr<WebView>(start(window, info.info.x11.window, &error));
}

std::unique_ptr<WebView> CreateDesktopWebView(SDL_Window* window, UrlOpener& urls, const std::string& modulePath) {
  std::string error;
  if (auto webView = StartGtkWebView(window, modulePath, error)) return webView;
  Log::Warn("web view: " + error + "; pages open in the system browser");
  return std::make_unique<BrowserWebView>(urls);
}

}  // namespace Tessarine::Platform

#if defined(TESSARINE_LSAN_SUPPRESSIONS)
// GTK's and WebKit's own leaks at exit, and what UndefinedBehaviorSanitizer cannot check in
// WebKit's calls: see each file. Set here, in the program, since the sanitizers read their
// options at start, before the module is loaded.
extern "C" const char* __lsan_default_options() { return "suppressions=" TESSARINE_LSAN_SUPPRESSIONS; }
extern "C" const char* __ubsan_default_options() { return "suppressions=" TESSARINE_UBSAN_SUPPRESSIONS; }
#endif
