#pragma once
// What the game needs of the Google Mobile Ads SDK (its start, the mediation partners'
// consent, the rewarded preloader, the shown video and the ad inspector), and the desktop
// stand-in over the shared fake inventory. The preloader's and the inspector's notifications
// arrive on the main thread; a shown video raises its events on a thread of its own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AdNetwork.h"
#include "platform/system/Json.h"

namespace Tessarine::Platform {

struct MobileAdsError {
  int code = 0;
  std::string message;
};

// A paid event's value: micro-units of the currency.
struct MobileAdsAdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

// One preloaded rewarded video. Its handlers are set before Show and are called on the SDK's
// thread.
class MobileAdsRewardedAd {
 public:
  virtual ~MobileAdsRewardedAd() = default;
  // The ad source of the adapter that loaded it.
  virtual std::string adSourceName() const = 0;
  virtual void Show(std::function<void()> onUserEarnedReward) = 0;

  std::function<void(const MobileAdsAdValue&)> onPaid;
  std::function<void()> onClosed;
  std::function<void(const MobileAdsError&)> onFailedToShow;
};

struct MobileAdsPreloadCallbacks {
  std::function<void(const std::string& preloadId)> onAdPreloaded;
  std::function<void(const std::string& preloadId, const MobileAdsError&)> onAdFailedToPreload;
  std::function<void(const std::string& preloadId)> onAdsExhausted;
};

class MobileAdsSdk {
 public:
  virtual ~MobileAdsSdk() = default;
  // Hands one mediation partner the player's consent, in that partner's own terms; before the
  // SDK starts.
  virtual void SetPartnerConsent(const std::string& partner, const Json& consent) = 0;
  // Starts the SDK; onInitialized follows with whatever status it reached.
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  // Keeps bufferSize rewarded videos of the ad unit loaded under the preload id.
  virtual void StartRewardedPreloader(const std::string& preloadId, const std::string& adUnitId, int bufferSize,
                                      MobileAdsPreloadCallbacks callbacks) = 0;
  virtual bool IsRewardedAdAvailable(const std::string& preloadId) const = 0;
  // Takes the preloaded video out of the buffer, or nothing.
  virtual std::shared_ptr<MobileAdsRewardedAd> PollRewardedAd(const std::string& preloadId) = 0;
  // Opens the ad inspector; onClosed gets its error, if any.
  virtual void OpenAdInspector(std::function<void(std::optional<MobileAdsError>)> onClosed) = 0;
};

// Starts when "ads.sdkStarts" says; the preloader fills its buffer from the inventory on the
// next delivery and again after each video is taken (a failure retries on the delivery after,
// unless the inventory has no videos at all).
// A video shows on the inventory's player or ends as videoEnd says, its events raised from a
// background thread. Its revenue is the inventory's, in micro-units of USD.
class LocalMobileAdsSdk final : public MobileAdsSdk, public LocalAdSdk {
 public:
  using LocalAdSdk::LocalAdSdk;

  void SetPartnerConsent(const std::string& partner, const Json& consent) override;
  void Initialize(std::function<void()> onInitialized) override;
  void StartRewardedPreloader(const std::string& preloadId, const std::string& adUnitId, int bufferSize,
                              MobileAdsPreloadCallbacks callbacks) override;
  bool IsRewardedAdAvailable(const std::string& preloadId) const override;
  std::shared_ptr<MobileAdsRewardedAd> PollRewardedAd(const std::string& preloadId) override;
  void OpenAdInspector(std::function<void(std::optional<MobileAdsError>)> onClosed) override;

  bool isInitialized() const { return initialized_; }

  // The partners' consent as handed over, in order, and whether the SDK had started by then.
  std::vector<std::pair<std::string, Json>> partnerConsents;
  bool partnerConsentAfterStart = false;
  std::string preloadId;
  std::string preloadAdUnitId;
  int preloadBufferSize = 0;
  // The inspector's answer: empty closes it without an error.
  std::optional<MobileAdsError> inspectorError;
  int inspectorOpenCount = 0;
  // How many video events were raised, each on a thread other than the caller's.
  std::atomic<int> eventsOffMainThread{0};
  // The ad source that every video reports.
  std::string adSourceName = "Local stand-in";

 private:
  void Fill();

  MobileAdsPreloadCallbacks callbacks_;
  bool initialized_ = false;
  bool buffered_ = false;
};

}  // namespace Tessarine::Platform
