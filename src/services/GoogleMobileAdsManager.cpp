/*
 * Runs rewarded videos and the consent flow over the platform's ad and consent services. Init
 * finds the SDK that the later calls test, so it comes first; the consent form comes before
 * InitSDK, which reads the stored answer and passes it to the partners. ShowRewardedAd takes a
 * preloaded video and keeps the caller's callbacks, and the video's events return through the
 * main-thread queue to settle the request. The placement, the viewed flag and the callbacks are
 * shared by those steps and belong to one request at a time.
 */
#include "services/GoogleMobileAdsManager.h"

#include "core/AlertsManager.h"
#include "core/MainManager.h"
#include "platform/motion/MainThreadQueue.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/ConsentService.h"
#include "platform/services/MobileAdsSdk.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Preferences.h"
#include "services/AdjustManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Services {

namespace {

// Where the consent form stores the player's IAB purpose consents.
constexpr const char* IAB_PURPOSE_CONSENTS_KEY = "IABTCF_PurposeConsents";
// Goes out as the ad format with each paid event of a rewarded video.
constexpr const char* REWARDED_FORMAT = "REWARDED";

}  // namespace

void GoogleMobileAdsManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  sdk = scene().Service<Platform::MobileAdsSdk>();
  // Stays empty when the setting is missing, which leaves preloading off and makes each
  // ShowRewardedAd call end in its fail callback.
  adUnitIDRewarded = PlatformSetting(mainManager, "ads.googleMobileAds.adUnitRewarded");
  isConsentInitialized = false;
  isSDKInitialized = false;
  isRewardedAdViewed = false;
  isShowingRewardedAd = false;
  raPlacement = "";
  callbacks_.Forget();
}

void GoogleMobileAdsManager::ShowConsentError(const std::string& message, const std::string& advice) {
  if (!mainManager || !mainManager->alertsManager) return;
  mainManager->alertsManager->ShowAlert("Google Consent Error",
                                        "[" + message + "]\n\n" + advice + " [v" + mainManager->AppVersion() + "]", "OK");
}

void GoogleMobileAdsManager::InitConsent() {
  auto* consent = scene().Service<Platform::ConsentService>();
  if (!consent) return;
  // Static, so the nested callbacks can use it without a capture after this method has returned.
  static const std::string restartAdvice =
      "If game never loads, try restarting the app. If issue persists, contact support.";
  // The answers arrive later, when this component may be gone, so each callback tests the
  // reference before touching a member.
  Platform::Ref<GoogleMobileAdsManager> self(this);
  consent->RequestInfoUpdate(false, [self, consent](Platform::ConsentError updateError) {
    if (!self) return;
    if (updateError) {
      self->ShowConsentError("ConsentInformation.Update error - " + *updateError, restartAdvice);
      return;
    }
    // The form is requested only after a successful update, since that update tells whether one is
    // required.
    consent->LoadAndShowConsentFormIfRequired([self, consent](Platform::ConsentError formError) {
      if (!self) return;
      if (formError) {
        self->ShowConsentError("ConsentForm.LoadAndShowConsentFormIfRequired error - " + *formError, restartAdvice);
        return;
      }
      // Finishing without an error is not enough: the flag takes the service's own answer on
      // whether ads may be requested.
      self->isConsentInitialized = consent->CanRequestAds();
    });
  });
}

bool GoogleMobileAdsManager::CheckIfPrivacyOptionsRequired() const {
  const auto* consent = scene().Service<Platform::ConsentService>();
  // Without a consent service the answer is false, and InitSDK then sends the partners nothing.
  return consent && consent->IsPrivacyOptionsRequired();
}

void GoogleMobileAdsManager::ShowPrivacyOptionsForm() {
  auto* consent = scene().Service<Platform::ConsentService>();
  if (!consent) return;
  Platform::Ref<GoogleMobileAdsManager> self(this);
  consent->ShowPrivacyOptionsForm([self](Platform::ConsentError error) {
    if (self && error)
      self->ShowConsentError("ConsentForm.ShowPrivacyOptionsForm error - " + *error,
                             "If issue persists, contact support.");
  });
}

bool GoogleMobileAdsManager::CheckIfUserConsented() const {
  auto* preferences = scene().Service<Platform::Preferences>();
  const std::string consents = preferences ? preferences->GetString(IAB_PURPOSE_CONSENTS_KEY) : "";
  // Only the first character counts: "10" gives true and "01" gives false. Nothing stored also
  // counts as consent, and the test for empty comes first so that index 0 is read only when it
  // exists.
  return consents.empty() || consents[0] == '1';
}

void GoogleMobileAdsManager::InitSDK() {
  if (!sdk) return;
  // Partner consent is set before Initialize so that it is in place when the SDK starts. Each
  // partner has its own key and value type, so the same answer goes out as a word, a boolean, a
  // text or a number.
  if (CheckIfPrivacyOptionsRequired()) {
    const bool c = CheckIfUserConsented();
    sdk->SetPartnerConsent("Chartboost", {{"dataUseConsent", c ? "behavioral" : "non_behavioral"}});
    sdk->SetPartnerConsent("DT Exchange", {{"gdprConsent", c}});
    sdk->SetPartnerConsent("InMobi", {{"gdpr_consent_available", c ? "true" : "false"}, {"gdpr", "1"}});
    sdk->SetPartnerConsent("Pangle", {{"gdprConsent", c ? 1 : 0}});
    sdk->SetPartnerConsent("MetaData", {{"gdpr.consent", c}});
  }
  Platform::Ref<GoogleMobileAdsManager> self(this);
  sdk->Initialize([self] {
    if (self) self->isSDKInitialized = true;
  });
}

void GoogleMobileAdsManager::InitAndLoadRewardedAds() {
  if (!sdk || adUnitIDRewarded.empty()) return;
  Platform::Ref<GoogleMobileAdsManager> self(this);
  // One handler serves all three preloader events. It ignores which event came and asks the SDK
  // again, so screens get the current availability.
  const auto broadcast = [self](const std::string&) {
    if (self) self->BroadcastRewardedAdReadyStatus();
  };
  Platform::MobileAdsPreloadCallbacks callbacks;
  callbacks.onAdPreloaded = broadcast;
  callbacks.onAdFailedToPreload = [broadcast](const std::string& id, const Platform::MobileAdsError&) { broadcast(id); };
  callbacks.onAdsExhausted = broadcast;
  // The ad unit is passed twice, and the same string is what the availability check and the poll
  // look up later.
  sdk->StartRewardedPreloader(adUnitIDRewarded, adUnitIDRewarded, 1, std::move(callbacks));
}

bool GoogleMobileAdsManager::CheckIfRewardedAdReady() const {
  return sdk && !adUnitIDRewarded.empty() && sdk->IsRewardedAdAvailable(adUnitIDRewarded);
}

void GoogleMobileAdsManager::ShowRewardedAd(const std::string& placement,
                                            const std::function<void()>& onReceivedCallback,
                                            const std::function<void()>& onFailCallback,
                                            const std::function<void()>& onHiddenCallback) {
  // Drops the callbacks of an earlier request first, so that they cannot be called for this one.
  callbacks_.Forget();
  isShowingRewardedAd = true;
  isRewardedAdViewed = false;
  raPlacement = placement;
  auto* queue = scene().Service<Platform::MainThreadQueue>();
  // The readiness check also proves that sdk is set. Without a main-thread queue no video is
  // taken, because its events could not be delivered, and the request fails instead.
  std::shared_ptr<Platform::MobileAdsRewardedAd> ad =
      CheckIfRewardedAdReady() && queue ? sdk->PollRewardedAd(adUnitIDRewarded) : nullptr;
  if (ad) {
    callbacks_ = {onReceivedCallback, onFailCallback, onHiddenCallback};
    shownAd_ = ad;
    // The SDK raises these on its own thread: each only hands its work to the main thread.
    Platform::Ref<GoogleMobileAdsManager> self(this);
    // The handler is stored in the video itself, so a shared pointer here would make the video own
    // itself and never be freed.
    std::weak_ptr<Platform::MobileAdsRewardedAd> weakAd = ad;
    // A copy, so the paid handler need not read the manager's member on the SDK's thread.
    const std::string adUnit = adUnitIDRewarded;
    ad->onPaid = [queue, self, weakAd, adUnit](const Platform::MobileAdsAdValue& value) {
      const auto shown = weakAd.lock();
      // The source name is read when the event arrives, before the hop to the main thread; it is
      // empty if the video is already released.
      const std::string source = shown ? shown->adSourceName() : "";
      queue->Post([self, value, source, adUnit] {
        if (self) self->OnAdPaid(value, source, adUnit, REWARDED_FORMAT);
      });
    };
    ad->onClosed = [queue, self] {
      queue->Post([self] {
        if (self) self->OnRewardedAdClosed();
      });
    };
    ad->onFailedToShow = [queue, self](const Platform::MobileAdsError&) {
      queue->Post([self] {
        if (self) self->OnRewardedAdFailedToShow();
      });
    };
    // Earning the reward only raises the flag; the caller hears of it when the video closes.
    ad->Show([queue, self] {
      queue->Post([self] {
        if (self) self->isRewardedAdViewed = true;
      });
    });
  } else {
    // The callbacks were never stored on this path, so the caller's fail callback is called
    // directly, with the showing flag already lowered.
    isShowingRewardedAd = false;
    if (onFailCallback) onFailCallback();
  }
  // Runs on both paths, since taking the video can change what is available.
  BroadcastRewardedAdReadyStatus();
}

void GoogleMobileAdsManager::OnRewardedAdClosed() {
  isShowingRewardedAd = false;
  // The flag decides the outcome: a video closed before the reward was earned calls the hidden
  // callback and is not counted as watched.
  if (isRewardedAdViewed) {
    callbacks_.CallReceived();
    TrackRewardedAdReward(mainManager, raPlacement);
  } else {
    callbacks_.CallHidden();
  }
  // A hidden callback never follows a reward.
  callbacks_.Forget();
  // Releases the video only now that its closing has been handled.
  shownAd_.reset();
  BroadcastRewardedAdReadyStatus();
}

void GoogleMobileAdsManager::OnRewardedAdFailedToShow() {
  isShowingRewardedAd = false;
  callbacks_.CallFailed();
  shownAd_.reset();
  BroadcastRewardedAdReadyStatus();
}

void GoogleMobileAdsManager::BroadcastRewardedAdReadyStatus() {
  BroadcastRewardedAdAvailability(mainManager, CheckIfRewardedAdReady());
}

void GoogleMobileAdsManager::OnAdPaid(const Platform::MobileAdsAdValue& adValue, const std::string& adSourceName,
                                      const std::string& adUnitID, const std::string& adFormat) {
  if (!mainManager) return;
  // The value comes in millionths of the currency unit: 12,500 becomes 0.0125.
  const double revenue = static_cast<double>(adValue.valueMicros) / 1'000'000.0;
  if (mainManager->firebaseManager)
    mainManager->firebaseManager->AnalyticsLogAdImpression(revenue, adValue.currencyCode, adSourceName, adUnitID, adFormat);
  // Attribution gets the placement of the latest request, where analytics gets the ad format.
  if (mainManager->adjustManager)
    mainManager->adjustManager->TrackAdRevenue(revenue, adValue.currencyCode, adSourceName, adUnitID, raPlacement);
}

void GoogleMobileAdsManager::OpenAdInspector() {
  Platform::Log::Info("adsmanager - OpenAdInspector");
  if (!sdk) return;
  // The callback runs when the inspector closes and uses no member, so it needs no reference to
  // this component.
  sdk->OpenAdInspector([](std::optional<Platform::MobileAdsError> error) {
    if (!error)
      Platform::Log::Info("adsmanager - adInspectorClosedAction");
    else
      Platform::Log::Info("adsmanager - adInspectorClosedAction - error code: " + std::to_string(error->code) +
                          ", error message: " + error->message);
  });
}

}  // namespace Tessarine::Services
