/*
 * Routes ad calls to one of two network components on the same game object, which isMax() selects,
 * while InitType sets adManagerType from remote configuration. Consent calls go to the Google
 * Mobile Ads component whichever network is chosen. Init has to come first, since it finds the
 * components and the configuration source that InitType reads. A missing component makes a call do
 * nothing, answer with a fixed default, or run the failure callback.
 */
#include "services/AdsManager.h"

#include "core/MainManager.h"
#include "platform/scene/GameObject.h"
#include "services/AppLovinMaxManager.h"
#include "services/FirebaseManager.h"
#include "services/GoogleMobileAdsManager.h"

namespace Tessarine::Services {

void AdsManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  // The pointer is copied once, so the root manager must already hold its firebaseManager by now;
  // otherwise InitType returns false.
  firebaseManager = mainManager ? mainManager->firebaseManager : nullptr;
  appLovinMaxManager = gameObject().GetComponent<AppLovinMaxManager>();
  googleMobileAdsManager = gameObject().GetComponent<GoogleMobileAdsManager>();
  if (appLovinMaxManager) appLovinMaxManager->Init(mainManager);
  if (googleMobileAdsManager) googleMobileAdsManager->Init(mainManager);
}

bool AdsManager::InitType() {
  if (!firebaseManager) return false;
  // RemoteConfigGetNumber has already replaced an out-of-range value by the built-in one, so the
  // raw remote text never decides here. A 2 selects Google Mobile Ads; a 0, also the answer for an
  // unlisted key, changes nothing.
  const int64_t type = firebaseManager->RemoteConfigGetNumber(Core::Constants::FRBS_RMTCFG_KEY_ADS_TYPE);
  if (type == 1) adManagerType = Core::Constants::AdManagerType::APP_LOVIN_MAX;
  else if (type == 2) adManagerType = Core::Constants::AdManagerType::GOOGLE_MOBILE_ADS;
  else return false;
  return true;
}

bool* AdsManager::ConsentFlag() const {
  return googleMobileAdsManager ? &googleMobileAdsManager->isConsentInitialized : nullptr;
}

// The result points at the component's own field, so it follows later changes and must not outlive
// the component. Callers have to test for null.
bool* AdsManager::ShowingFlag() const {
  if (isMax()) return appLovinMaxManager ? &appLovinMaxManager->isShowingRewardedAd : nullptr;
  return googleMobileAdsManager ? &googleMobileAdsManager->isShowingRewardedAd : nullptr;
}

void AdsManager::InitConsent() {
  if (googleMobileAdsManager) googleMobileAdsManager->InitConsent();
}

bool AdsManager::CheckIfPrivacyOptionsRequired() const {
  return googleMobileAdsManager && googleMobileAdsManager->CheckIfPrivacyOptionsRequired();
}

void AdsManager::ShowPrivacyOptionsForm() {
  if (googleMobileAdsManager) googleMobileAdsManager->ShowPrivacyOptionsForm();
}

bool AdsManager::CheckIfUserConsented() const {
  // With no consent component there is nobody to ask, so the answer is yes, the reverse of the
  // default in CheckIfPrivacyOptionsRequired.
  return !googleMobileAdsManager || googleMobileAdsManager->CheckIfUserConsented();
}

void AdsManager::InitSDK() {
  if (isMax() && appLovinMaxManager) appLovinMaxManager->InitSDK();
  if (!isMax() && googleMobileAdsManager) googleMobileAdsManager->InitSDK();
}

bool AdsManager::isSDKInitialized() const {
  if (isMax()) return appLovinMaxManager && appLovinMaxManager->isSDKInitialized;
  return googleMobileAdsManager && googleMobileAdsManager->isSDKInitialized;
}

void AdsManager::InitAndLoadRewardedAds() {
  if (isMax() && appLovinMaxManager) appLovinMaxManager->InitAndLoadRewardedAds();
  if (!isMax() && googleMobileAdsManager) googleMobileAdsManager->InitAndLoadRewardedAds();
}

bool AdsManager::CheckIfRewardedAdReady() const {
  if (isMax()) return appLovinMaxManager && appLovinMaxManager->CheckIfRewardedAdReady();
  return googleMobileAdsManager && googleMobileAdsManager->CheckIfRewardedAdReady();
}

void AdsManager::ShowRewardedAd(const std::string& placement, const std::function<void()>& onReceivedCallback,
                                const std::function<void()>& onFailCallback,
                                const std::function<void()>& onHiddenCallback) {
  // If the chosen component is missing, onFailCallback runs before this call returns, so the
  // caller must be ready for it by then.
  if (isMax() && appLovinMaxManager)
    appLovinMaxManager->ShowRewardedAd(placement, onReceivedCallback, onFailCallback, onHiddenCallback);
  else if (!isMax() && googleMobileAdsManager)
    googleMobileAdsManager->ShowRewardedAd(placement, onReceivedCallback, onFailCallback, onHiddenCallback);
  else if (onFailCallback)
    onFailCallback();
}

void AdsManager::BroadcastRewardedAdReadyStatus() {
  if (isMax() && appLovinMaxManager) appLovinMaxManager->BroadcastRewardedAdReadyStatus();
  if (!isMax() && googleMobileAdsManager) googleMobileAdsManager->BroadcastRewardedAdReadyStatus();
}

void AdsManager::LoadImmersiveAds(const std::vector<std::string>&) {}

void AdsManager::LoadImmersiveAd(const std::string&) {}

bool AdsManager::ShowImmersiveAd(const std::string&, Platform::GameObject*, float) { return false; }

bool AdsManager::DestroyImmersiveAdAndLoadNew(const std::string&) { return false; }

void AdsManager::DebugAds() {
  // The request is counted even when no component can open a tool.
  ++debugAdsCount;
  if (isMax() && appLovinMaxManager) appLovinMaxManager->ShowMediationDebugger();
  if (!isMax() && googleMobileAdsManager) googleMobileAdsManager->OpenAdInspector();
}

}  // namespace Tessarine::Services
