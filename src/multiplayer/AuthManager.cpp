/*
 * Signs a player in through Google or Facebook and ties the local game data to that account. Both
 * providers answer through callbacks that meet in OnAuthSuccess, which carries the provider as a
 * short code, "g" or "fb". From there a coroutine fetches the account's cloud copy, ApplyAccount
 * writes it and the identity into the retention manager, and the merged data is uploaded before
 * the main manager takes over. A failure up to and including ApplyAccount ends in EndWithAlert,
 * while a failed upload is just logged.
 */
#include "multiplayer/AuthManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>

#include "core/AlertsManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/FBMetaManager.h"
#include "multiplayer/WebReqManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Multiplayer {

namespace {

constexpr const char* CLOUD_RETRIEVAL_ALERT =
    "Sorry, an error occurred while retrieving data from the cloud. Please try again.";
constexpr const char* GOOGLE_FAILURE_ALERT = "Google sign-in unsuccessful. Details: ";

// An empty string counts as blank, since all_of holds for an empty range. The unsigned char
// parameter matters: isspace is undefined for the negative values a plain char can have in UTF-8
// text.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Copies the main manager's pointers as they stand at this moment, so those managers have to be
// set there first. A pointer that is null here stays null, and the methods below test for that.
void AuthManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (mainManager) {
    retentionManager = mainManager->retentionManager;
    webReqManager = mainManager->webReqManager;
    alertsManager = mainManager->alertsManager;
    fbMetaManager = mainManager->fbMetaManager;
    dialogsScreenManager = mainManager->dialogsScreenManager;
  }
  googleSignIn = scene().Service<Platform::GoogleSignIn>();
}

void AuthManager::GoogleStartLogin() {
  // A missing client takes the same route as a refused sign-in, so the dialog is closed and the
  // player sees the reason.
  if (!googleSignIn) {
    GoogleAuthCallback(false, "no Google sign-in on this device", {});
    return;
  }
  // The answer may come long after this call. The Ref tests false once this component is gone, and
  // the result is then dropped; a captured raw pointer would dangle.
  Platform::Ref<AuthManager> self(this);
  googleSignIn->SignIn(true, [self](bool isSuccess, const std::string& errorMessage,
                                    const Platform::GoogleUserInfo& userInfo) {
    if (self) self->GoogleAuthCallback(isSuccess, errorMessage, userInfo);
  });
}

void AuthManager::GoogleAuthCallback(bool isSuccess, const std::string& errorMessage,
                                     const Platform::GoogleUserInfo& userInfo) {
  if (isSuccess) {
    (void)OnAuthSuccess(userInfo.sub, "g", userInfo.name, userInfo.email, userInfo.picture);
    return;
  }
  EndWithAlert(GOOGLE_FAILURE_ALERT + errorMessage);
}

void AuthManager::FacebookStartLogin() {
  if (!fbMetaManager) return EndWithAlert("Facebook sign-in unsuccessful. SDK not initialized.");
  Platform::Ref<AuthManager> self(this);
  fbMetaManager->StartLogin(
      [self](const std::string& userID, const std::string& fullName, const std::string& email,
             const std::string& picURL) {
        if (self) (void)self->OnAuthSuccess(userID, "fb", fullName, email, picURL);
      },
      [self](const std::string& message) {
        if (self) self->EndWithAlert(message);
      });
}

void AuthManager::AppleStartLogin() {}

void AuthManager::EndWithAlert(const std::string& message) {
  if (dialogsScreenManager) dialogsScreenManager->HideSignInDialog();
  if (alertsManager) alertsManager->ShowAlert(std::nullopt, message, "OK");
}

// The strings are taken by value because the coroutine goes on after its first suspension, when
// the references the provider's callback received may no longer be valid.
Platform::Task<void> AuthManager::OnAuthSuccess(std::string userID, std::string authP, std::string fullName,
                                                std::string email, std::string picURL) {
  if (!webReqManager || !retentionManager) {
    EndWithAlert(CLOUD_RETRIEVAL_ALERT);
    co_return;
  }
  // Stays empty when the fetch throws, and ApplyAccount answers an empty reply with false, so both
  // cases end in the same alert.
  std::optional<Platform::HttpReply> cloudData;
  try {
    cloudData = co_await webReqManager->GetCloudDataAsync(userID, authP);
  } catch (const std::exception& e) {
    // Ends like no reply, rather than leaving the dialog busy.
    Platform::Log::Warn(std::string("the account's cloud copy was not fetched: ") + e.what());
  }
  if (!ApplyAccount(cloudData, userID, authP, fullName, email, picURL)) {
    EndWithAlert(CLOUD_RETRIEVAL_ALERT);
    co_return;
  }
  // A failed upload does not stop the sign-in: the marks stay for the next one.
  try {
    (void)co_await retentionManager->SaveCompleteCloudDataAsync();
  } catch (const std::exception& e) {
    Platform::Log::Warn(std::string("the sign-in's full upload failed: ") + e.what());
  }
  // The root hides the sign-in dialog however its own steps end.
  if (mainManager) {
    co_await mainManager->OnAuthSuccess();
  } else if (dialogsScreenManager) {
    dialogsScreenManager->HideSignInDialog();
  }
}

// Uses retentionManager without a test of its own; OnAuthSuccess checks it before calling.
bool AuthManager::ApplyAccount(const std::optional<Platform::HttpReply>& cloudData, const std::string& userID,
                               const std::string& authP, const std::string& fullName, const std::string& email,
                               const std::string& picURL) {
  if (!cloudData) return false;
  // The copy comes from the network: anything but an object, or a copy the setters refuse,
  // stops the sign-in before anything of the account is stored.
  const Platform::Json* copy = cloudData->json.get();
  if (!copy || !copy->is_object()) {
    Platform::Log::Warn("the account's cloud copy is not a JSON object; the sign-in stops");
    return false;
  }
  try {
    // An empty object {} is accepted but not applied: the local progress stays, and the upload
    // that follows sends it to the account.
    if (!copy->empty()) retentionManager->OverwriteLocalGamePropsWithCloudData(*copy);
  } catch (const std::exception& e) {
    Platform::Log::Warn(std::string("the account's cloud copy cannot be applied: ") + e.what());
    return false;
  }
  // Set after the copy is applied, so that nothing in the copy can replace the identity just
  // signed in with, and before SaveLocalData, which has to store both together.
  retentionManager->SetAuthProps(userID, authP);
  // A provider may leave out parts of the profile. A blank value is skipped, so it does not wipe
  // the name, e-mail or picture already held.
  if (!IsBlank(fullName)) retentionManager->SetFullName(fullName);
  if (!IsBlank(email)) retentionManager->SetEmail(email);
  if (!IsBlank(picURL) && Core::Helper::CheckIfValidHttpsURL(picURL)) retentionManager->SetPicURL(picURL);
  retentionManager->SaveLocalData();
  return true;
}

void AuthManager::LogOut(const std::string& authP) {
  if (authP == "g") {
    if (googleSignIn) googleSignIn->SignOut(false);
  } else if (authP == "fb") {
    if (fbMetaManager) fbMetaManager->LogOut();
  }
}

}  // namespace Tessarine::Multiplayer
