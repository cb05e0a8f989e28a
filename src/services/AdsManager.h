#pragma once
// Rewarded videos and the consent flow, over the ad network that remote configuration chooses.
//
// For now: the choice of network, consent, the SDK's start, the loading and showing of rewarded
// videos with each network's order of callbacks, the bookkeeping after a reward, and the
// availability passed on to the screens with watch-video buttons.
#include <functional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class AdNetwork;
enum class RewardedAdEnd;
}

namespace Tessarine::Services {

class AdsManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Chooses the ad back end from "ads_type" (1 AppLovin MAX, 2 Google Mobile Ads); false for
  // any other value, which leaves the choice as it was.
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
  // Opens the chosen network's debugging screen.
  void DebugAds();
  // The consent form's privacy-options entry point: none is required until the consent back end
  // tells otherwise, and the form does nothing then.
  bool CheckIfPrivacyOptionsRequired() const { return false; }
  void ShowPrivacyOptionsForm() {}

  Core::MainManager* mainManager = nullptr;
  Core::Constants::AdManagerType adManagerType = Core::Constants::AdManagerType::APP_LOVIN_MAX;
  Platform::AdNetwork* adNetwork = nullptr;
  bool isConsentInitialized = false;
  bool isShowingRewardedAd = false;
  // How often the debugging tools were asked for in this run.
  int debugAdsCount = 0;
  bool isShowingInterstitialAd = false;

 private:
  void ShowConsentError(const std::string& operation, const std::string& message);
  // The network's report of how the shown video ended, for the request still waiting on it.
  void OnRewardedAdEnd(Platform::RewardedAdEnd end);
  // The counters, milestones and events that follow every reward.
  void TrackRewardReceived(const std::string& placement);

  // The request whose callbacks a video's end may still call; each is cleared once called.
  struct Request {
    std::string placement;
    std::function<void()> onReceived;
    std::function<void()> onFail;
    std::function<void()> onHidden;
  };
  Request request_;
  // Which request a shown video belongs to, so that the end of a forgotten one calls nothing.
  int requestNum_ = 0;
};

}  // namespace Tessarine::Services
