#pragma once
// The web view of the licence and privacy pages: one page at a time, inset from the screen's
// edges, over a full-screen background of the page's colour. The page's links are handed to
// the system browser; the page's "exit" closes it.
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class GameObject;
class SpriteRenderer;
class WebPage;
}  // namespace Tessarine::Platform

namespace Tessarine::Core {

class MainManager;
class CameraManager;

class WebViewManager : public Platform::Component {
 public:
  // Keeps the root manager; the background, sized to the camera's view, starts hidden.
  void Init(Core::MainManager* mainManager);
  // Shows the page at the address (blanks as "%20"), its view inset by the margins in
  // pixels, over the background colour; pageType is kept once the page has loaded.
  void LoadPage(const std::string& url, int leftMargin, int rightMargin, int topMargin, int bottomMargin,
                Platform::Color backgroundColor, const std::string& pageType);
  // Closes the page and hides the background.
  void Clear();

  // The script run in each loaded page: every link becomes a message to the game.
  static std::string LinkScript();
  // A message from the page: an http or https address goes to the system browser, "exit"
  // closes the page, anything else is dropped.
  void OnMessage(const std::string& message);

  Core::MainManager* mainManager = nullptr;
  CameraManager* cameraManager = nullptr;
  Platform::GameObject* background = nullptr;
  Platform::SpriteRenderer* backgroundSR = nullptr;
  Platform::GameObject* container = nullptr;
  // The scene object of the current page; none when no page is shown.
  Platform::GameObject* webPageHolder = nullptr;
  std::string currentPageType;

  void Update() override;

 private:
  std::unique_ptr<Platform::WebPage> page_;
  std::unique_ptr<Platform::WebPage> closedPage_;
};

}  // namespace Tessarine::Core
