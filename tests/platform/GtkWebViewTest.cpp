// The desktop web view for real: WebKitGTK pages, from the module beside the program, inside an
// SDL window on an X11 display. Runs under a display (`xvfb-run -a`, as .ci/run does); skipped
// without one.
#include <gtest/gtest.h>
#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/WebViewManager.h"
#include "platform/system/DesktopWebView.h"
#include "platform/system/SystemServices.h"
#include "platform/system/WebView.h"
#include "support/TestFiles.h"

#include <SDL_syswm.h>  // last: Xlib's macros

namespace Tessarine::Tests {
namespace {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// An SDL window on the X display, where there is one.
class X11Window : public testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display: run under `xvfb-run -a` to test the desktop web view";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      GTEST_SKIP() << "no X11 display (" << SDL_GetError() << "): run under `xvfb-run -a`";
    isVideoStarted_ = true;
    window_ = SDL_CreateWindow("web view", 0, 0, 450, 720, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    SDL_VERSION(&info_.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info_));
  }

  void TearDown() override {
    if (window_) SDL_DestroyWindow(window_);
    if (isVideoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Window* window_ = nullptr;
  SDL_SysWMinfo info_{};
  bool isVideoStarted_ = false;
};

class GtkWebViewOnX11 : public X11Window {
 protected:
  void SetUp() override {
    X11Window::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    webView_ = Platform::StartGtkWebView(window_, Platform::GtkWebViewModulePath(), error);
    ASSERT_NE(webView_, nullptr) << error;
  }

  void TearDown() override {
    page_.reset();
    webView_.reset();
    X11Window::TearDown();
  }

  // Frames of the game's loop, pumping the view, until the condition holds or time runs out.
  bool PumpUntil(const std::function<bool()>& condition, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      SDL_PumpEvents();
      webView_->Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  // The page's window as the X server has it: the one child of the game's window.
  Rect ChildWindow() {
    Display* display = info_.info.x11.display;
    XSync(display, False);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Rect rect;
    if (XQueryTree(display, info_.info.x11.window, &root, &parent, &children, &count) && count == 1) {
      int x = 0, y = 0;
      unsigned width = 0, height = 0, border = 0, depth = 0;
      XGetGeometry(display, children[0], &root, &x, &y, &width, &height, &border, &depth);
      rect = {x, y, static_cast<int>(width), static_cast<int>(height)};
    }
    if (children) XFree(children);
    return rect;
  }

  std::unique_ptr<Platform::WebView> webView_;
  std::unique_ptr<Platform::WebPage> page_;
};

TEST_F(GtkWebViewOnX11, PackagedPageLoadsAtItsMarginsAndALinkTapArrivesAsAMessage) {
  const std::string pages = std::string("file://") + TESSARINE_SOURCE_ASSETS + "/Pages/";
  std::vector<std::string> loaded, messages;
  page_ = webView_->CreatePage();
  page_->onLoaded = [&](const std::string& url) { loaded.push_back(url); };
  page_->onMessage = [&](const std::string& message) { messages.push_back(message); };
  page_->SetMargins({5, 100, 5, 120});
  page_->SetVisible(true);
  page_->Load(pages + "license.html");
  ASSERT_TRUE(PumpUntil([&] { return !loaded.empty(); })) << "the licence page never finished loading";
  EXPECT_EQ(loaded[0], pages + "license.html");
  EXPECT_TRUE(PumpUntil([&] { return ChildWindow() == Rect{5, 100, 440, 500}; }, 5))
      << "at " << ChildWindow().x << "," << ChildWindow().y << " " << ChildWindow().width << "x" << ChildWindow().height;

  // The game's link script, then a tap on the page's link to the privacy page.
  page_->EvaluateJavaScript(Core::WebViewManager::LinkScript());
  page_->EvaluateJavaScript("document.getElementsByTagName('a')[0].click();");
  ASSERT_TRUE(PumpUntil([&] { return !messages.empty(); })) << "the link tap never arrived";
  EXPECT_EQ(messages, std::vector<std::string>{pages + "privacy.html"});
  // The link was handed over, not followed: the licence page stays, loaded once.
  PumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(loaded.size(), 1u);

  // A resized window places the page again at the same margins.
  SDL_SetWindowSize(window_, 600, 800);
  EXPECT_TRUE(PumpUntil([&] { return ChildWindow() == Rect{5, 100, 590, 580}; }, 5))
      << "at " << ChildWindow().x << "," << ChildWindow().y << " " << ChildWindow().width << "x" << ChildWindow().height;
}

// An X11 window, but the module beside the program is missing, is not a library, or is a library
// without the view's entry: as where no view can start, the page goes to the system browser.
TEST_F(X11Window, WithoutAUsableModulePagesOpenInTheSystemBrowser) {
  TempFolder folder;
  WriteFile(folder.path / "text.so", "not a library\n");
  Dl_info sdl{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&SDL_Init), &sdl), 0);
  for (const std::string& module : {(folder.path / "missing.so").string(), (folder.path / "text.so").string(),
                                    std::string(sdl.dli_fname)}) {
    SCOPED_TRACE(module);
    Platform::RecordingUrlOpener urls;
    auto webView = Platform::CreateDesktopWebView(window_, urls, module);
    ASSERT_NE(dynamic_cast<Platform::BrowserWebView*>(webView.get()), nullptr);
    auto page = webView->CreatePage();
    page->Load("https://pages.tessarine.example/license.html");
    EXPECT_EQ(urls.opened, std::vector<std::string>{"https://pages.tessarine.example/license.html"});
  }
}

// No window of X11's (the dummy driver, Wayland, none at all): the page goes to the browser.
TEST(DesktopWebView, WithoutAnX11WindowPagesOpenInTheSystemBrowser) {
  Platform::RecordingUrlOpener urls;
  auto webView = Platform::CreateDesktopWebView(nullptr, urls);
  ASSERT_NE(dynamic_cast<Platform::BrowserWebView*>(webView.get()), nullptr);
  auto page = webView->CreatePage();
  page->Load("https://pages.tessarine.example/license.html");
  EXPECT_EQ(urls.opened, std::vector<std::string>{"https://pages.tessarine.example/license.html"});
}

}  // namespace
}  // namespace Tessarine::Tests
