#pragma once
// The Facebook SDK for the game: its start with the app-activation event, the log-in with read
// permissions and the Graph request for the name and e-mail, the log-out and app events.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Multiplayer {

class FBMetaManager : public Platform::Component {
 public:
  using LoginSuccessCallback = std::function<void(const std::string& userID, const std::string& fullName,
                                                  const std::string& email, const std::string& picURL)>;
  using LoginFailCallback = std::function<void(const std::string& message)>;

  // Keeps the root manager; not started, no sign-in under way. Called once at start.
  void Init(Core::MainManager* mainManager);
  // Starts the Facebook SDK; once it reports its start, app events are activated and
  // isFBMetaInitialized becomes true.
  void InitFBMeta();
  // Facebook sign-in: the log-in, then the Graph request for the name and e-mail; one of the
  // two callbacks answers. Only the latest sign-in's callbacks are kept.
  void StartLogin(LoginSuccessCallback onLoginSuccess, LoginFailCallback onLoginFail);
  // The log-in's result: a logged-in user goes on to the Graph request.
  void AuthCallback();
  // Logs out of the SDK when a user is logged in.
  void LogOut();
  // A Facebook app event by name, without or with parameters (the object's members).
  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, const Platform::Json& paramsObj);

  Core::MainManager* mainManager = nullptr;
  bool isFBMetaInitialized = false;
  LoginSuccessCallback onLoginSuccessCallback;
  LoginFailCallback onLoginFailCallback;

 private:
  void OnGraphResult(const std::string& userID, const std::string& error, const std::string& rawResult);
  void Fail(const std::string& message);
};

}  // namespace Tessarine::Multiplayer
