#include "platform/system/WebView.h"

#include <algorithm>

#include "platform/system/Log.h"
#include "platform/system/SystemServices.h"

namespace Tessarine::Platform {

void RecordingWebView::Page::DeliverLoaded() {
  if (onLoaded) onLoaded(loads.empty() ? std::string() : loads.back());
}

void RecordingWebView::Page::DeliverMessage(const std::string& message) {
  if (onMessage) onMessage(message);
}

RecordingWebView::Page::~Page() {
  if (owner) owner->pages.erase(std::remove(owner->pages.begin(), owner->pages.end(), this), owner->pages.end());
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
