/*
 * Runs rewarded videos through the scene's MaxSdk service and turns its events into the callbacks
 * of the current request. Init must come first, since it finds the SDK and the ad unit; InitSDK
 * and InitAndLoadRewardedAds follow. From then on the events keep the cycle going: a hidden video
 * or a failed display loads the next one, and a failed load tries again after a growing wait.
 * Readiness is broadcast to the screens at each of these steps.
 */
#include "services/AppLovinMaxManager.h"

#include <algorithm>
#include <cmath>

#include "core/MainManager.h"
#include "platform/motion/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/MaxSdk.h"
#include "services/AdjustManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Services {

void AppLovinMaxManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  // Stays null when the scene has no such service; the methods that use it check for that.
  sdk = scene().Service<Platform::MaxSdk>();
  adUnitIDRewarded = PlatformSetting(mainManager, "ads.appLovinMax.adUnitRewarded");
  amazonAppID = PlatformSetting(mainManager, "ads.appLovinMax.amazonAppId");
  isSDKInitialized = false;
  isShowingRewardedAd = false;
  raLoadAttemptCount = 0;
  callbacks_.Forget();
}

void AppLovinMaxManager::InitSDK() {
  if (!sdk) return;
  Platform::Ref<AppLovinMaxManager> self(this);
  // Subscribed before InitializeSdk so that the start event cannot be missed.
  sdk->SubscribeSdkInitialized([self] {
    if (!self) return;
    // Bidding starts before the flag is set, so whoever waits for isSDKInitialized finds it
    // already started.
    self->sdk->StartAmazonBidding(self->amazonAppID);
    self->isSDKInitialized = true;
  });
  sdk->InitializeSdk();
}

void AppLovinMaxManager::InitAndLoadRewardedAds() {
  if (!sdk) return;
  Platform::Ref<AppLovinMaxManager> self(this);
  // The handlers are in place before the first load at the end, so its outcome is handled like
  // that of later loads.
  sdk->SubscribeRewardedLoaded([self](const std::string&, const Platform::MaxAdInfo&) {
    if (self) self->OnRewardedAdLoaded();
  });
  sdk->SubscribeRewardedLoadFailed([self](const std::string&, const std::string&) {
    if (self) self->OnRewardedAdLoadFailed();
  });
  sdk->SubscribeRewardedHidden([self](const std::string&, const Platform::MaxAdInfo&) {
    if (self) self->OnRewardedAdHidden();
  });
  sdk->SubscribeRewardedDisplayFailed([self](const std::string&, const std::string&, const Platform::MaxAdInfo&) {
    if (self) self->OnRewardedAdDisplayFailed();
  });
  sdk->SubscribeRewardedReceivedReward([self](const std::string&, const Platform::MaxAdInfo& adInfo) {
    if (self) self->OnRewardedAdReceivedReward(adInfo);
  });
  sdk->SubscribeRewardedRevenuePaid([self](const std::string&, const Platform::MaxAdInfo& adInfo) {
    if (self) self->OnRewardedAdRevenuePaid(adInfo);
  });
  LoadRewardedAd();
}

void AppLovinMaxManager::LoadRewardedAd() {
  if (sdk && !adUnitIDRewarded.empty()) sdk->LoadRewardedAd(adUnitIDRewarded);
}

bool AppLovinMaxManager::CheckIfRewardedAdReady() const { return sdk && sdk->IsRewardedAdReady(adUnitIDRewarded); }

void AppLovinMaxManager::ShowRewardedAd(const std::string& placement, const std::function<void()>& onReceivedCallback,
                                        const std::function<void()>& onFailCallback,
                                        const std::function<void()>& onHiddenCallback) {
  // Forgotten before anything else, so a late event of an earlier video cannot call back into that
  // older request.
  callbacks_.Forget();
  isShowingRewardedAd = true;
  if (CheckIfRewardedAdReady()) {
    // Stored before the show call, so that an event raised during that call already finds them.
    callbacks_ = {onReceivedCallback, onFailCallback, onHiddenCallback};
    sdk->ShowRewardedAd(adUnitIDRewarded, placement);
  } else {
    // Cleared before the callback, so that code run from onFailCallback does not see a video as
    // showing.
    isShowingRewardedAd = false;
    if (onFailCallback) onFailCallback();
  }
  BroadcastRewardedAdReadyStatus();
}

void AppLovinMaxManager::BroadcastRewardedAdReadyStatus() {
  BroadcastRewardedAdAvailability(mainManager, CheckIfRewardedAdReady());
}

void AppLovinMaxManager::ShowMediationDebugger() {
  if (sdk) sdk->ShowMediationDebugger();
}

void AppLovinMaxManager::OnRewardedAdLoaded() {
  BroadcastRewardedAdReadyStatus();
  raLoadAttemptCount = 0;
}

void AppLovinMaxManager::OnRewardedAdLoadFailed() {
  BroadcastRewardedAdReadyStatus();
  ++raLoadAttemptCount;
  // The wait doubles with each failure in a row and stops growing at the sixth: 2, 4, 8, 16, 32,
  // then 64 seconds each time. OnRewardedAdLoaded sets the count to 0, so the next failure waits 2
  // seconds again.
  const float wait = static_cast<float>(std::pow(2.0, std::min(raLoadAttemptCount, 6)));
  StartRoutine([this, wait]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(std::max(wait, 0.0f));
    LoadRewardedAd();
  });
}

void AppLovinMaxManager::OnRewardedAdDisplayFailed() {
  // The flag goes down before the callback for the same reason as in ShowRewardedAd. The broadcast
  // reports the state before the new load; OnRewardedAdLoaded or OnRewardedAdLoadFailed broadcasts
  // again when that load ends.
  isShowingRewardedAd = false;
  callbacks_.CallFailed();
  BroadcastRewardedAdReadyStatus();
  LoadRewardedAd();
}

void AppLovinMaxManager::OnRewardedAdHidden() {
  isShowingRewardedAd = false;
  callbacks_.CallHidden();
  BroadcastRewardedAdReadyStatus();
  LoadRewardedAd();
}

void AppLovinMaxManager::OnRewardedAdReceivedReward(const Platform::MaxAdInfo& adInfo) {
  // The video may still be up: isShowingRewardedAd stays set until it is hidden.
  callbacks_.CallReceived();
  // The placement is the one the SDK reports with the reward, not one kept from the request.
  TrackRewardedAdReward(mainManager, adInfo.placement);
}

void AppLovinMaxManager::OnRewardedAdRevenuePaid(const Platform::MaxAdInfo& adInfo) {
  // An impression with revenue -1 has no usable amount and is reported to neither service.
  // Otherwise the two are checked separately, so that one missing manager does not stop the
  // other's report.
  if (adInfo.revenue == -1 || !mainManager) return;
  if (mainManager->firebaseManager) mainManager->firebaseManager->AnalyticsLogAdImpression(adInfo);
  if (mainManager->adjustManager) mainManager->adjustManager->TrackAdRevenue(adInfo);
}

}  // namespace Tessarine::Services
