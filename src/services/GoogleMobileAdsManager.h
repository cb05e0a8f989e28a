#pragma once
// Rewarded videos through the Google Mobile Ads SDK and its mediation partners, and, whichever
// network serves the videos, the consent flow of the consent service: the form at start, the
// privacy-options form on request, and the stored consent to the first IAB purpose. Only
// AdsManager calls it.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "services/RewardedAdRequest.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class MobileAdsSdk;
class MobileAdsRewardedAd;
struct MobileAdsAdValue;
}

namespace Tessarine::Services {

class GoogleMobileAdsManager : public Platform::Component {
 public:
  // Takes the root manager and the platform's ad unit; clears the flags, the callbacks and
  // the placement.
  void Init(Core::MainManager* mainManager);
  // Updates the consent information and shows the consent form when one is required;
  // isConsentInitialized follows. An error shows its alert and leaves it false.
  void InitConsent();
  bool CheckIfPrivacyOptionsRequired() const;
  // Shows the privacy-options form; an error shows its alert.
  void ShowPrivacyOptionsForm();
  // False only when the stored IAB purpose consents begin with anything but "1".
  bool CheckIfUserConsented() const;
  // Hands the mediation partners the player's consent when privacy options are required, then
  // starts the SDK; isSDKInitialized follows.
  void InitSDK();
  // Starts the rewarded preloader with a buffer of one video.
  void InitAndLoadRewardedAds();
  bool CheckIfRewardedAdReady() const;
  // The rewarded-video request (AdsManager.ShowRewardedAd).
  void ShowRewardedAd(const std::string& placement, const std::function<void()>& onReceivedCallback,
                      const std::function<void()>& onFailCallback, const std::function<void()>& onHiddenCallback);
  void BroadcastRewardedAdReadyStatus();
  // A shown video's paid event: its revenue to analytics and attribution.
  void OnAdPaid(const Platform::MobileAdsAdValue& adValue, const std::string& adSourceName,
                const std::string& adUnitID, const std::string& adFormat);
  // Opens the SDK's ad inspector.
  void OpenAdInspector();

  Core::MainManager* mainManager = nullptr;
  Platform::MobileAdsSdk* sdk = nullptr;
  bool isConsentInitialized = false;
  bool isSDKInitialized = false;
  std::string adUnitIDRewarded;
  bool isRewardedAdViewed = false;
  std::string raPlacement;
  bool isShowingRewardedAd = false;

 private:
  void ShowConsentError(const std::string& message, const std::string& advice);
  void OnRewardedAdClosed();
  void OnRewardedAdFailedToShow();

  RewardedAdCallbacks callbacks_;
  // The video on screen, kept until its events are over.
  std::shared_ptr<Platform::MobileAdsRewardedAd> shownAd_;
};

}  // namespace Tessarine::Services
