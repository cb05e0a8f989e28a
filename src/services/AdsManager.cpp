#include "services/AdsManager.h"

#include <optional>

#include "core/AlertsManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ConsentService.h"
#include "platform/system/Log.h"
#include "platform/system/Preferences.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/ShellServices.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Services {

namespace {

// Where the consent service stores the player's IAB purpose consents.
constexpr const char* IAB_PURPOSE_CONSENTS_KEY = "IABTCF_PurposeConsents";

}  // namespace

void AdsManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

bool AdsManager::InitType() {
  if (!mainManager || !mainManager->firebaseManager) return false;
  const int64_t type = mainManager->firebaseManager->RemoteConfigGetLongValue(Core::Constants::FRBS_RMTCFG_KEY_ADS_TYPE);
  auto* networks = scene().Service<Platform::AdNetworks>();
  if (type == 1) {
    adsType = AdsType::APPLOVIN_MAX;
    adNetwork = networks ? networks->appLovinMax : nullptr;
  } else if (type == 2) {
    adsType = AdsType::GOOGLE_MOBILE_ADS;
    adNetwork = networks ? networks->googleMobileAds : nullptr;
  } else {
    adsType = AdsType::NONE;
    adNetwork = nullptr;
    return false;
  }
  return true;
}

bool AdsManager::CheckIfUserConsented() const {
  auto* preferences = scene().Service<Platform::Preferences>();
  const std::string consents = preferences ? preferences->GetString(IAB_PURPOSE_CONSENTS_KEY) : "";
  return consents.empty() || consents[0] == '1';
}

void AdsManager::ShowConsentError(const std::string& operation, const std::string& message) {
  if (!mainManager || !mainManager->alertsManager) return;
  mainManager->alertsManager->ShowAlert(
      "Google Consent Error",
      "[" + operation + " error - " + message +
          "]\n\nIf game never loads, try restarting the app. If issue persists, contact support. [v" +
          mainManager->AppVersion() + "]",
      "OK");
}

void AdsManager::InitConsent() {
  auto* consent = scene().Service<Platform::ConsentService>();
  if (!consent) return;
  Platform::Ref<AdsManager> self(this);
  consent->RequestInfoUpdate(false, [self, consent](Platform::ConsentError updateError) {
    if (!self) return;
    if (updateError) {
      self->ShowConsentError("ConsentInformation.Update", *updateError);
      return;
    }
    consent->LoadAndShowConsentFormIfRequired([self, consent](Platform::ConsentError formError) {
      if (!self) return;
      if (formError) {
        self->ShowConsentError("ConsentForm.LoadAndShowConsentFormIfRequired", *formError);
        return;
      }
      self->isConsentInitialized = consent->CanRequestAds();
    });
  });
}

void AdsManager::InitSDK() {
  if (adNetwork) adNetwork->Initialize();
}

bool AdsManager::isSDKInitialized() const { return adNetwork && adNetwork->isInitialized(); }

void AdsManager::InitAndLoadRewardedAds() {
  if (adNetwork && adNetwork->isInitialized()) adNetwork->LoadRewardedAd();
}

bool AdsManager::CheckIfRewardedAdReady() const { return adNetwork && adNetwork->IsRewardedAdReady(); }

void AdsManager::ShowRewardedAd(const std::string&, const std::function<void()>& onReceivedCallback,
                                const std::function<void()>& onFailCallback, const std::function<void()>&) {
  // No network can play a video on the desktop: the request has its scripted outcome at once,
  // else it fails.
  const bool isRewarded = !scriptedRewardedResults.empty() && scriptedRewardedResults.front();
  if (!scriptedRewardedResults.empty()) scriptedRewardedResults.pop_front();
  if (isRewarded && onReceivedCallback) onReceivedCallback();
  if (!isRewarded && onFailCallback) onFailCallback();
}

bool AdsManager::ShowImmersiveAd(const std::string&, Platform::GameObject*, float) { return false; }

bool AdsManager::DestroyImmersiveAdAndLoadNew(const std::string&) { return false; }

void AdsManager::DebugAds() {
  ++debugAdsCount;
  Platform::Log::Info("ads: " + std::string(adNetwork ? adNetwork->name() : "no network") + " has no debugging screen here");
}

}  // namespace Tessarine::Services
