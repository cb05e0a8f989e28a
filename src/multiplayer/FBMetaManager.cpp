/*
 * Runs the Facebook log-in as a chain of SDK callbacks and passes app events on to the SDK.
 * StartLogin stores the caller's two callbacks, the SDK's answer arrives in AuthCallback, and the
 * Graph reply in OnGraphResult, which calls the success callback; a failure at any of these steps
 * goes through Fail to the other one. The SDK is looked up from the scene at each use and may be
 * absent. InitFBMeta has to have started it before a log-in can get past the first check.
 */
#include "multiplayer/FBMetaManager.h"

#include <optional>
#include <string>

#include "core/Helper.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/FacebookSdk.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"

namespace Tessarine::Multiplayer {

namespace {

constexpr const char* NOT_INITIALIZED = "Facebook sign-in unsuccessful. SDK not initialized.";
constexpr const char* CANCELLED = "Facebook sign-in unsuccessful. Login was cancelled.";
constexpr const char* GRAPH_FAILED = "Facebook sign-in unsuccessful. GraphAPI request failed.";

// A member of the Graph reply as text: "" when absent; anything but a text does not parse.
std::optional<std::string> TextMember(const Platform::Json& reply, const char* key) {
  auto it = reply.find(key);
  if (it == reply.end()) return std::string();
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

void FBMetaManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  isFBMetaInitialized = false;
  onLoginSuccessCallback = nullptr;
  onLoginFailCallback = nullptr;
}

void FBMetaManager::InitFBMeta() {
  auto* sdk = scene().Service<Platform::FacebookSdk>();
  if (!sdk) return;
  // An SDK that is already running needs no second start, so the activation and the flag follow at
  // once instead of in the callback.
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    isFBMetaInitialized = true;
    return;
  }
  Platform::Ref<FBMetaManager> self(this);
  sdk->Init([self, sdk] {
    if (!self) return;
    sdk->ActivateApp();
    self->isFBMetaInitialized = true;
  });
}

void FBMetaManager::StartLogin(LoginSuccessCallback onLoginSuccess, LoginFailCallback onLoginFail) {
  // Stored before the check below, because Fail answers through the stored callback; the other
  // order would send the error to an earlier caller or to nobody.
  onLoginSuccessCallback = std::move(onLoginSuccess);
  onLoginFailCallback = std::move(onLoginFail);
  auto* sdk = scene().Service<Platform::FacebookSdk>();
  // Asks the SDK itself rather than isFBMetaInitialized, which is set by InitFBMeta alone.
  if (!sdk || !sdk->IsInitialized()) return Fail(NOT_INITIALIZED);
  Platform::Ref<FBMetaManager> self(this);
  sdk->LogInWithReadPermissions({"public_profile", "email"}, [self] {
    if (self) self->AuthCallback();
  });
}

void FBMetaManager::AuthCallback() {
  auto* sdk = scene().Service<Platform::FacebookSdk>();
  // The SDK's callback carries no result, so the log-in state decides; a user who is not logged in
  // is reported as a cancelled log-in, whatever the cause.
  if (!sdk || !sdk->IsLoggedIn()) return Fail(CANCELLED);
  const std::string userID = sdk->CurrentUserId();
  Platform::Ref<FBMetaManager> self(this);
  // The id is captured with the request, so the profile that comes back is paired with the user it
  // was asked for.
  sdk->GraphGet("/me?fields=name,email", [self, userID](const std::string& error, const std::string& rawResult) {
    if (self) self->OnGraphResult(userID, error, rawResult);
  });
}

void FBMetaManager::OnGraphResult(const std::string& userID, const std::string& error, const std::string& rawResult) {
  if (!error.empty()) return Fail(GRAPH_FAILED);
  Platform::JsonError parseError;
  const std::optional<Platform::Json> reply = Platform::ParseJson(rawResult, &parseError);
  // Both stay unset when the reply is not JSON or not an object, so the single check below covers
  // those cases as well as a member of the wrong type.
  std::optional<std::string> fullName, email;
  if (reply && reply->is_object()) {
    fullName = TextMember(*reply, "name");
    email = TextMember(*reply, "email");
  }
  // A missing member is accepted: {"name":"Ann"} gives an empty e-mail and succeeds, while
  // {"name":7} fails.
  if (!fullName || !email) {
    // Where it stopped only: the reply, and the parser's message quoting it, hold the e-mail.
    const std::string why = !reply ? "not JSON (stopped at byte " + std::to_string(parseError.byte) + ")"
                                   : std::string("the reply is not an object of texts");
    Platform::Log::Error("fb login graph result parse error - " + why);
    return Fail(GRAPH_FAILED);
  }
  const auto* settings = scene().Service<Platform::Settings>();
  // Without settings the address is empty, which AuthManager treats as no picture.
  const std::string picURL = settings ? Core::Helper::BuildFBProfilePicURL(*settings, userID) : std::string();
  if (onLoginSuccessCallback) onLoginSuccessCallback(userID, *fullName, *email, picURL);
}

void FBMetaManager::Fail(const std::string& message) {
  if (onLoginFailCallback) onLoginFailCallback(message);
}

void FBMetaManager::LogOut() {
  auto* sdk = scene().Service<Platform::FacebookSdk>();
  if (sdk && sdk->IsLoggedIn()) sdk->LogOut();
}

void FBMetaManager::LogEvent(const std::string& eventName) { LogEvent(eventName, Platform::Json::object()); }

void FBMetaManager::LogEvent(const std::string& eventName, const Platform::Json& paramsObj) {
  if (auto* sdk = scene().Service<Platform::FacebookSdk>()) sdk->LogAppEvent(eventName, paramsObj);
}

}  // namespace Tessarine::Multiplayer
