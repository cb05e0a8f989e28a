#pragma once
// Rewarded videos through the AppLovin MAX mediation SDK, with Amazon's publisher bidding:
// its start, loading with a capped retry back-off, showing, and its events mapped onto the
// request's callbacks. Only AdsManager calls it.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "services/RewardedAdRequest.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class MaxSdk;
struct MaxAdInfo;
}

namespace Tessarine::Services {

class AppLovinMaxManager : public Platform::Component {
 public:
  // Takes the root manager and the platform's ad unit and Amazon identifier; clears the flags,
  // the retry count and the callbacks.
  void Init(Core::MainManager* mainManager);
  // Starts the SDK; its start starts Amazon's bidding, then sets isSDKInitialized.
  void InitSDK();
  // Subscribes to the rewarded-video events and loads the first video.
  void InitAndLoadRewardedAds();
  void LoadRewardedAd();
  bool CheckIfRewardedAdReady() const;
  // The rewarded-video request (AdsManager.ShowRewardedAd).
  void ShowRewardedAd(const std::string& placement, const std::function<void()>& onReceivedCallback,
                      const std::function<void()>& onFailCallback, const std::function<void()>& onHiddenCallback);
  void BroadcastRewardedAdReadyStatus();
  // Opens the SDK's mediation debugger.
  void ShowMediationDebugger();

  Core::MainManager* mainManager = nullptr;
  Platform::MaxSdk* sdk = nullptr;
  bool isSDKInitialized = false;
  std::string adUnitIDRewarded;
  std::string amazonAppID;
  // Failed loads in a row since the last one that succeeded.
  int raLoadAttemptCount = 0;
  bool isShowingRewardedAd = false;

 private:
  void OnRewardedAdLoaded();
  void OnRewardedAdLoadFailed();
  void OnRewardedAdDisplayFailed();
  void OnRewardedAdHidden();
  void OnRewardedAdReceivedReward(const Platform::MaxAdInfo& adInfo);
  void OnRewardedAdRevenuePaid(const Platform::MaxAdInfo& adInfo);

  RewardedAdCallbacks callbacks_;
};

}  // namespace Tessarine::Services
