#pragma once
// Sign-in with Facebook or Google: the provider's sign-in, then the account's cloud copy
// applied, the identity and profile stored, saved and uploaded, and the root told.
#include <optional>
#include <string>

#include "platform/motion/Task.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
class AlertsManager;
}  // namespace Tessarine::Core
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::DialogsScreen {
class DialogsScreenManager;
}
namespace Tessarine::Platform {
class GoogleSignIn;
struct GoogleUserInfo;
}  // namespace Tessarine::Platform

namespace Tessarine::Multiplayer {

class WebReqManager;
class FBMetaManager;

class AuthManager : public Platform::Component {
 public:
  // Keeps the root manager and the managers it reaches, and the Google sign-in client; called
  // once at start, after FBMetaManager.Init.
  void Init(Core::MainManager* mainManager);
  // Starts the Google sign-in (with its token cache); the result comes to GoogleAuthCallback.
  void GoogleStartLogin();
  // The Google result: a success completes the sign-in, a failure ends it with an alert.
  void GoogleAuthCallback(bool isSuccess, const std::string& errorMessage, const Platform::GoogleUserInfo& userInfo);
  // Starts the Facebook sign-in; its failure ends it with the received message as an alert.
  void FacebookStartLogin();
  // Apple sign-in is not offered by this game: it starts nothing.
  void AppleStartLogin();
  // The sign-in completion after a provider said yes; nobody awaits it. However it ends, the
  // sign-in dialog goes.
  Platform::Task<void> OnAuthSuccess(std::string userID, std::string authP, std::string fullName, std::string email,
                                     std::string picURL);
  // Signs out of the provider of that code ("g" Google, "fb" Facebook; others do nothing).
  void LogOut(const std::string& authP);

  Core::MainManager* mainManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  WebReqManager* webReqManager = nullptr;
  Core::AlertsManager* alertsManager = nullptr;
  FBMetaManager* fbMetaManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  Platform::GoogleSignIn* googleSignIn = nullptr;

 private:
  // Hides the sign-in dialog and tells the player why the sign-in ended.
  void EndWithAlert(const std::string& message);
  // The steps after the cloud fetch; false when the copy cannot be used.
  bool ApplyAccount(const std::optional<Platform::HttpReply>& cloudData, const std::string& userID,
                    const std::string& authP, const std::string& fullName, const std::string& email,
                    const std::string& picURL);
};

}  // namespace Tessarine::Multiplayer
