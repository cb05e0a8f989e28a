/*
 * Imitates a rewarded-ad SDK by posting its answers to a queue instead of calling back from inside
 * the request. Initialization has to succeed before loads are answered, a successful load marks
 * one ad unit as ready, and showing uses that readiness up. Whether things succeed comes from the
 * shared inventory settings, which are read when the posted answer runs, not when the request is
 * made.
 */
#include "platform/services/MaxSdk.h"

namespace Tessarine::Platform {

void LocalMaxSdk::SubscribeSdkInitialized(std::function<void()> handler) {
  subscriptions.push_back("SdkInitialized");
  // These handlers accumulate, while the rewarded events below keep one handler each and a later
  // subscription replaces it. A handler added after the start has been reported is not called.
  onInitialized_.push_back(std::move(handler));
}

void LocalMaxSdk::InitializeSdk() {
  ++initializeCount;
  answers.Post([this] {
    // Repeated calls are counted but report the start once. When the settings refuse the start, no
    // handler hears anything.
    if (!inventory.settings.sdkStarts || initialized_) return;
    initialized_ = true;
    for (auto& handler : onInitialized_)
      if (handler) handler();
  });
}

void LocalMaxSdk::StartAmazonBidding(const std::string& appId) { amazonAppId = appId; }

void LocalMaxSdk::SubscribeRewardedLoaded(AdHandler handler) {
  subscriptions.push_back("Loaded");
  onLoaded_ = std::move(handler);
}
void LocalMaxSdk::SubscribeRewardedLoadFailed(ErrorHandler handler) {
  subscriptions.push_back("LoadFailed");
  onLoadFailed_ = std::move(handler);
}
void LocalMaxSdk::SubscribeRewardedHidden(AdHandler handler) {
  subscriptions.push_back("Hidden");
  onHidden_ = std::move(handler);
}
void LocalMaxSdk::SubscribeRewardedDisplayFailed(DisplayErrorHandler handler) {
  subscriptions.push_back("DisplayFailed");
  onDisplayFailed_ = std::move(handler);
}
void LocalMaxSdk::SubscribeRewardedReceivedReward(AdHandler handler) {
  subscriptions.push_back("ReceivedReward");
  onReward_ = std::move(handler);
}
void LocalMaxSdk::SubscribeRewardedRevenuePaid(AdHandler handler) {
  subscriptions.push_back("RevenuePaid");
  onRevenue_ = std::move(handler);
}

MaxAdInfo LocalMaxSdk::Info(const std::string& adUnitId, const std::string& placement) const {
  MaxAdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.adFormat = "REWARDED";
  info.networkName = "Local stand-in";
  info.placement = placement;
  info.revenue = inventory.settings.revenue;
  return info;
}

void LocalMaxSdk::LoadRewardedAd(const std::string& adUnitId) {
  ++loadCount;
  answers.Post([this, adUnitId] {
    // A load answered before the start has gone through ends silently, with neither a loaded nor a
    // failed event.
    if (!initialized_) return;
    if (inventory.NextLoadSucceeds()) {
      readyAdUnit_ = adUnitId;
      if (onLoaded_) onLoaded_(adUnitId, Info(adUnitId, ""));
    } else {
      // A failed load also discards an ad that was ready before it.
      readyAdUnit_.clear();
      if (onLoadFailed_) onLoadFailed_(adUnitId, "No fill");
    }
  });
}

bool LocalMaxSdk::IsRewardedAdReady(const std::string& adUnitId) const {
  // There is a single slot: after "A" loads and then "B" loads, only "B" is ready.
  return initialized_ && !adUnitId.empty() && readyAdUnit_ == adUnitId;
}

void LocalMaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  ++showCount;
  // Readiness is taken before the slot is cleared and carried into the posted answer, which would
  // otherwise find no ad every time. Clearing at once means that a second show without a new load
  // fails with "No ad ready".
  const bool wasReady = IsRewardedAdReady(adUnitId);
  readyAdUnit_.clear();
  const MaxAdInfo info = Info(adUnitId, placement);
  const auto reward = [this, adUnitId, info] {
    if (onReward_) onReward_(adUnitId, info);
  };
  const auto hidden = [this, adUnitId, info] {
    if (onHidden_) onHidden_(adUnitId, info);
  };
  answers.Post([this, adUnitId, info, wasReady, reward, hidden] {
    // videoEnd matters only without a player; with one, the player decides whether the reward is
    // earned.
    if (!wasReady || inventory.settings.displayFails || (!inventory.player && videoEnd == RewardedAdEnd::Failed)) {
      if (onDisplayFailed_) onDisplayFailed_(adUnitId, wasReady ? "Display failed" : "No ad ready", info);
      return;
    }
    // The impression is paid for as the video opens.
    if (onRevenue_) onRevenue_(adUnitId, info);
    if (inventory.player) {
      // The player calls these two later, so they hold their own copies of the ad unit and the ad
      // info.
      inventory.player->Play("AppLovin MAX", info.placement, inventory.settings.videoSeconds, reward, hidden);
      return;
    }
    if (videoEnd == RewardedAdEnd::Rewarded) reward();
    hidden();
  });
}

}  // namespace Tessarine::Platform
