#include "services/AdsManager.h"

#include <optional>

#include "core/AlertsManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ConsentService.h"
#include "platform/system/Log.h"
#include "platform/system/Preferences.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/ShellServices.h"
#include "retention/RetentionManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/ToastsScreenManager.h"
#include "services/AdjustManager.h"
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
  if (type != 1 && type != 2) return false;
  auto* networks = scene().Service<Platform::AdNetworks>();
  const bool isMax = type == 1;
  adManagerType = isMax ? Core::Constants::AdManagerType::APP_LOVIN_MAX : Core::Constants::AdManagerType::GOOGLE_MOBILE_ADS;
  adNetwork = !networks ? nullptr : isMax ? networks->appLovinMax : networks->googleMobileAds;
  if (adNetwork) {
    Platform::Ref<AdsManager> self(this);
    adNetwork->onAvailabilityChanged = [self](bool) {
      if (self) self->BroadcastRewardedAdReadyStatus();
    };
  }
  return true;
}

void AdsManager::BroadcastRewardedAdReadyStatus() {
  if (!mainManager) return;
  const bool isAvailable = CheckIfRewardedAdReady();
  if (mainManager->nuLobbyScreenManager) mainManager->nuLobbyScreenManager->OnRAAvailabilityChanged(isAvailable);
  if (mainManager->chestRoomScreenManager) mainManager->chestRoomScreenManager->OnRAAvailabilityChanged(isAvailable);
  if (mainManager->dialogsScreenManager) mainManager->dialogsScreenManager->OnRAAvailabilityChanged(isAvailable);
  if (mainManager->toastsScreenManager) mainManager->toastsScreenManager->OnRAAvailabilityChanged(isAvailable);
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

void AdsManager::ShowRewardedAd(const std::string& placement, const std::function<void()>& onReceivedCallback,
                                const std::function<void()>& onFailCallback,
                                const std::function<void()>& onHiddenCallback) {
  request_ = {};
  const int requestNum = ++requestNum_;
  isShowingRewardedAd = true;
  if (CheckIfRewardedAdReady()) {
    request_ = {placement, onReceivedCallback, onFailCallback, onHiddenCallback};
    Platform::Ref<AdsManager> self(this);
    adNetwork->ShowRewardedAd([self, requestNum](Platform::RewardedAdEnd end) {
      if (self && self->requestNum_ == requestNum) self->OnRewardedAdEnd(end);
    });
  } else {
    isShowingRewardedAd = false;
    if (onFailCallback) onFailCallback();
  }
  BroadcastRewardedAdReadyStatus();
}

void AdsManager::OnRewardedAdEnd(Platform::RewardedAdEnd end) {
  // Taken out first: a callback may start the next request, and none fires twice.
  Request request = std::move(request_);
  request_ = {};
  const auto call = [](const std::function<void()>& callback) {
    if (callback) callback();
  };
  switch (end) {
    case Platform::RewardedAdEnd::Rewarded:
      if (adManagerType == Core::Constants::AdManagerType::APP_LOVIN_MAX) {
        // MAX reports the reward while its video is still up, and the close after it.
        call(request.onReceived);
        TrackRewardReceived(request.placement);
        isShowingRewardedAd = false;
        call(request.onHidden);
      } else {
        isShowingRewardedAd = false;
        call(request.onReceived);
        TrackRewardReceived(request.placement);
      }
      break;
    case Platform::RewardedAdEnd::Failed:
      isShowingRewardedAd = false;
      call(request.onFail);
      BroadcastRewardedAdReadyStatus();
      break;
    case Platform::RewardedAdEnd::Closed:
      isShowingRewardedAd = false;
      call(request.onHidden);
      break;
  }
}

void AdsManager::TrackRewardReceived(const std::string& placement) {
  if (!mainManager) return;
  if (auto* retention = mainManager->retentionManager) {
    retention->IncrementWatchedRewardedAdCount();
    retention->SaveLocalData();
    const int64_t watched = retention->GetWatchedRewardedAdCount();
    auto* firebase = mainManager->firebaseManager;
    for (int64_t milestone : {10, 25, 50, 100, 250, 500})
      if (watched == milestone && firebase) firebase->AnalyticsLogCustomEvent("video_ad_view_" + std::to_string(watched));
    const int64_t allAds = watched + retention->GetWatchedInterstitialAdCount();
    auto* adjust = mainManager->adjustManager;
    if (adjust && allAds == 200) adjust->TrackEvent("ADJUST_EVENT_200_ADS_WATCHED");
    if (adjust && allAds == 100) adjust->TrackEvent("ADJUST_EVENT_100_ADS_WATCHED");
    if (adjust && allAds == 50) adjust->TrackEvent("ADJUST_EVENT_50_ADS_WATCHED");
  }
  if (mainManager->firebaseManager) mainManager->firebaseManager->AnalyticsLogCustomEvent("video_ad_view", "video_triggered_by", placement);
  if (mainManager->adjustManager) mainManager->adjustManager->TrackEvent("ADJUST_EVENT_VIDEO_AD_VIEW");
}

void AdsManager::LoadImmersiveAds(const std::vector<std::string>&) {}

void AdsManager::LoadImmersiveAd(const std::string&) {}

bool AdsManager::ShowImmersiveAd(const std::string&, Platform::GameObject*, float) { return false; }

bool AdsManager::DestroyImmersiveAdAndLoadNew(const std::string&) { return false; }

void AdsManager::DebugAds() {
  ++debugAdsCount;
  Platform::Log::Info("ads: " + std::string(adNetwork ? adNetwork->name() : "no network") + " has no debugging screen here");
}

}  // namespace Tessarine::Services
