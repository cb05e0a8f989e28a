#pragma once
// Rewarded videos and the consent flow, over the ad network that remote configuration chooses:
// the one component through which every screen asks for a video. It routes each call to the
// active back end (AppLovinMaxManager or GoogleMobileAdsManager, components of the same
// object); the consent operations always go to the Google Mobile Ads back end.
#include <functional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class GameObject;
}

namespace Tessarine::Services {

class AppLovinMaxManager;
class FirebaseManager;
class GoogleMobileAdsManager;

// A flag that one of the back ends keeps, read (and, for tests, set) through the facade.
class BackEndFlag {
 public:
  explicit BackEndFlag(std::function<bool*()> target) : target_(std::move(target)) {}
  BackEndFlag(const BackEndFlag&) = default;
  BackEndFlag& operator=(const BackEndFlag&) = delete;
  operator bool() const {
    const bool* flag = target_();
    return flag && *flag;
  }
  BackEndFlag& operator=(bool value) {
    if (bool* flag = target_()) *flag = value;
    return *this;
  }

 private:
  std::function<bool*()> target_;
};

class AdsManager : public Platform::Component {
 public:
  // Keeps the root manager, finds the two back ends and initialises AppLovin MAX, then Google
  // Mobile Ads; called once at start.
  void Init(Core::MainManager* mainManager);
  // Chooses the ad back end from "ads_type" (1 AppLovin MAX, 2 Google Mobile Ads); false for
  // any other value, which leaves the choice as it was.
  bool InitType();
  // Updates the consent information and shows the consent form when required;
  // isConsentInitialized follows.
  void InitConsent();
  // Whether the help dialog offers the privacy options.
  bool CheckIfPrivacyOptionsRequired() const;
  void ShowPrivacyOptionsForm();
  // False only when the stored IAB purpose consents begin with anything but "1".
  bool CheckIfUserConsented() const;
  // Starts the chosen network's SDK.
  void InitSDK();
  // Whether the chosen network's SDK has started.
  bool isSDKInitialized() const;
  // Starts loading the chosen network's rewarded videos.
  void InitAndLoadRewardedAds();
  // Whether a rewarded video is ready to show now.
  bool CheckIfRewardedAdReady() const;
  // Shows a rewarded video under the placement name; the callbacks may be empty. A new request
  // forgets the callbacks of the one before, and each fires at most once. AppLovin MAX calls
  // onReceived while the video is still up, then onHidden at its close; Google Mobile Ads calls
  // only onReceived, at the close. A video closed early calls onHidden; one that cannot play,
  // or none ready, onFail.
  void ShowRewardedAd(const std::string& placement, const std::function<void()>& onReceivedCallback,
                      const std::function<void()>& onFailCallback, const std::function<void()>& onHiddenCallback);
  // Immersive display ads are switched off: nothing loads, nothing shows, and the callers keep
  // their normal content.
  void LoadImmersiveAds(const std::vector<std::string>& idArray);
  void LoadImmersiveAd(const std::string& id);
  bool ShowImmersiveAd(const std::string& id, Platform::GameObject* container, float scale);
  bool DestroyImmersiveAdAndLoadNew(const std::string& id);
  // Tells the screens with watch-video buttons whether a video is ready now: the lobby, the chest room,
  // the dialogs and the toasts, in that order.
  void BroadcastRewardedAdReadyStatus();
  // Opens the chosen network's debugging screen (the mediation debugger or the ad inspector).
  void DebugAds();

  Core::MainManager* mainManager = nullptr;
  FirebaseManager* firebaseManager = nullptr;
  GoogleMobileAdsManager* googleMobileAdsManager = nullptr;
  AppLovinMaxManager* appLovinMaxManager = nullptr;
  Core::Constants::AdManagerType adManagerType = Core::Constants::AdManagerType::APP_LOVIN_MAX;
  // The Google Mobile Ads back end's, whichever back end is active.
  BackEndFlag isConsentInitialized{[this] { return ConsentFlag(); }};
  // The active back end's: from a show request until its video has closed or failed.
  BackEndFlag isShowingRewardedAd{[this] { return ShowingFlag(); }};
  // How often the debugging tools were asked for in this run.
  int debugAdsCount = 0;
  bool isShowingInterstitialAd = false;

 private:
  bool isMax() const { return adManagerType == Core::Constants::AdManagerType::APP_LOVIN_MAX; }
  bool* ConsentFlag() const;
  bool* ShowingFlag() const;
};

}  // namespace Tessarine::Services
