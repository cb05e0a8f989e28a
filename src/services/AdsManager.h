#pragma once
// Rewarded videos and the consent flow, over the ad network that remote configuration chooses.
//
// For now: the choice of network, consent, the SDK's start and the loading of rewarded videos;
// no video is shown yet.
#include <deque>
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class AdNetwork;
}

namespace Tessarine::Services {

// The ad back ends that "ads_type" names.
enum class AdsType { NONE = 0, APPLOVIN_MAX = 1, GOOGLE_MOBILE_ADS = 2 };

class AdsManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Chooses the ad back end from "ads_type" (1 AppLovin MAX, 2 Google Mobile Ads); false for
  // any other value.
  bool InitType();
  // False only when the stored IAB purpose consents begin with anything but "1".
  bool CheckIfUserConsented() const;
  // Updates the consent information and shows the consent form when required;
  // isConsentInitialized follows.
  void InitConsent();
  // Starts the chosen network's SDK.
  void InitSDK();
  // Whether the chosen network's SDK has started.
  bool isSDKInitialized() const;
  // Loads the chosen network's rewarded videos.
  void InitAndLoadRewardedAds();
  // Whether a rewarded video is loaded.
  bool CheckIfRewardedAdReady() const;
  // Shows a rewarded video under the placement name; the callbacks may be empty.
  void ShowRewardedAd(const std::string& placement, const std::function<void()>& onReceivedCallback,
                      const std::function<void()>& onFailCallback, const std::function<void()>& onHiddenCallback);
  // No native ad is ever shown.
  bool ShowImmersiveAd(const std::string& id, Platform::GameObject* container, float scale);
  bool DestroyImmersiveAdAndLoadNew(const std::string& id);
  // Opens the chosen network's debugging screen.
  void DebugAds();

  Core::MainManager* mainManager = nullptr;
  AdsType adsType = AdsType::NONE;
  Platform::AdNetwork* adNetwork = nullptr;
  bool isConsentInitialized = false;
  bool isShowingRewardedAd = false;
  // The outcomes the next rewarded videos are to have on the desktop (true: rewarded), first
  // first; with none left a video fails.
  std::deque<bool> scriptedRewardedResults;
  // How often the debugging tools were asked for in this run.
  int debugAdsCount = 0;
  bool isShowingInterstitialAd = false;

 private:
  void ShowConsentError(const std::string& operation, const std::string& message);
};

}  // namespace Tessarine::Services
