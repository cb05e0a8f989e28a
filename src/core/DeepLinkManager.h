#pragma once
// Category deep links (iOS only): the launch link and links that arrive while the app runs.
#include <optional>
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Services {
class FirebaseManager;
}
namespace Tessarine::Screens {
class NuLobbyScreenManager;
class NavScreenManager;
}
namespace Tessarine::DialogsScreen {
class DialogsScreenManager;
}
namespace Tessarine::GameScreen {
class TutorialScreenManager;
}

namespace Tessarine::Core {

class MainManager;

class DeepLinkManager : public Platform::Component {
 public:
  // The path of a category link after the web origin; the category key follows it.
  static constexpr const char* CATEGORY_PATH = "zqv/category/";

  // Keeps the root and the managers a link needs; called once at start.
  void Init(Core::MainManager* mainManager);
  // Listens to the links that arrive while the app runs (iOS).
  void InitElements();
  // Hands the launch link on (iOS); true when there was one, whether or not it is followed.
  bool ProcessAbsoluteURLIfNeeded();
  // Opens the category a link names, when the player is idle in the lobby; else drops it.
  void OnDeepLinkActivated(const std::string& url);

  // The category key of a link on the web origin with the category path; nothing otherwise.
  static std::optional<std::string> CategoryKeyOfLink(const std::string& url, const std::string& webOrigin);

  Core::MainManager* mainManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Screens::NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  Screens::NavScreenManager* navScreenManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  GameScreen::TutorialScreenManager* tutorialScreenManager = nullptr;

 private:
  bool IsIOS() const;
};

}  // namespace Tessarine::Core
