/*
 * Shows a web page over a coloured background and routes its clicks back to the game. Once loaded,
 * the page runs LinkScript, which turns its links into messages for OnMessage; that opens the
 * address or calls Clear. Clear parks the page in closedPage_ and Update frees it, so a page can
 * be closed from its own callback.
 */
#include "core/WebViewManager.h"

#include "core/CameraManager.h"
#include "core/MainManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/system/SystemServices.h"
#include "platform/system/WebView.h"

namespace Tessarine::Core {

namespace {

// Blanks alone are replaced, so escapes already in the address stay as they are: "a b%20c" becomes
// "a%20b%20c".
std::string WithEncodedBlanks(const std::string& url) {
  std::string out;
  for (char c : url) out += c == ' ' ? std::string("%20") : std::string(1, c);
  return out;
}

}  // namespace

void WebViewManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  cameraManager = mainManager ? mainManager->cameraManager : nullptr;
  background = gameObject().FindChild("Background");
  container = gameObject().FindChild("Container");
  if (background) {
    backgroundSR = background->GetComponent<Platform::SpriteRenderer>();
    // The camera's size is read once here, so it has to be known before Init.
    if (cameraManager) background->transform().localScale = {cameraManager->camWidth, cameraManager->camHeight, 1};
    background->SetActive(false);
  }
}

void WebViewManager::LoadPage(const std::string& url, int leftMargin, int rightMargin, int topMargin, int bottomMargin,
                              Platform::Color backgroundColor, const std::string& pageType) {
  if (background) background->SetActive(true);
  if (backgroundSR) backgroundSR->color = backgroundColor;
  auto* webView = scene().Service<Platform::WebView>();
  if (!webView) {
    Platform::Log::Warn("web view: none on this machine; " + url + " is not shown");
    return;
  }
  webPageHolder = scene().CreateObject("WebPage", container ? container : &gameObject());
  page_ = webView->CreatePage();
  page_->onMessage = [this](const std::string& message) { OnMessage(message); };
  // pageType is copied into the callback, which can outlive this call.
  page_->onLoaded = [this, pageType](const std::string&) {
    page_->EvaluateJavaScript(LinkScript());
    currentPageType = pageType;
  };
  // The order changes here to left, top, right, bottom; the parameters come as left, right, top,
  // bottom.
  page_->SetMargins({leftMargin, topMargin, rightMargin, bottomMargin});
  page_->SetVisible(true);
  page_->Load(WithEncodedBlanks(url));
}

void WebViewManager::Clear() {
  // The page may be closing from inside its own callback: it goes at the next frame.
  if (page_) page_->SetVisible(false);
  closedPage_ = std::move(page_);
  if (webPageHolder) scene().Destroy(webPageHolder);
  webPageHolder = nullptr;
  currentPageType.clear();
  if (background) background->SetActive(false);
}

void WebViewManager::Update() {
  // Freed before the pump, so a page that Clear parks during this Pump lives until the next
  // Update.
  closedPage_.reset();
  if (auto* webView = scene().Service<Platform::WebView>()) webView->Pump();
}

std::string WebViewManager::LinkScript() {
  // Reading href gives the full address even for a relative link, so the message holds something
  // the system browser can open.
  return std::string("(function(){var links=document.getElementsByTagName('a');for(var i=0;i<links.length;i++){"
                     "links[i].href='") +
         Platform::WebView::MESSAGE_SCHEME + "'+links[i].href;}})();";
}

void WebViewManager::OnMessage(const std::string& message) {
  // Searching backwards from position 0 tests just the start of the message.
  if (message.rfind("http", 0) == 0) {
    if (auto* urls = scene().Service<Platform::UrlOpener>()) urls->Open(message);
  } else if (message == "exit") {
    Clear();
  }
}

}  // namespace Tessarine::Core
