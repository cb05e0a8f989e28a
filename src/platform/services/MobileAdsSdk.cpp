/*
 * Imitates an ad SDK that preloads rewarded videos and hands them out one at a time. Once started,
 * a posted fill puts one ad in the buffer; polling empties the buffer, requests the next fill and
 * returns an ad object to show. Start, preload and inspector answers run directly from the queue,
 * while a shown video's events each run on a short-lived thread that the caller waits for.
 */
#include "platform/services/MobileAdsSdk.h"

#include <cmath>
#include <thread>

namespace Tessarine::Platform {

namespace {

// The SDK raises a shown video's events on its own thread; the stand-in does the same, one
// thread per event, and waits for it so that the order of events stays the SDK's.
void RaiseOnSdkThread(LocalMobileAdsSdk& sdk, const std::function<void()>& event) {
  const std::thread::id caller = std::this_thread::get_id();
  std::thread sdkThread([&] {
    if (std::this_thread::get_id() != caller) ++sdk.eventsOffMainThread;
    event();
  });
  // The join also keeps the captured references valid while the thread uses them. An event handler
  // must not wait for work on the calling thread, which is blocked here until the handler returns.
  sdkThread.join();
}

class LocalRewardedAd final : public MobileAdsRewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  LocalRewardedAd(LocalMobileAdsSdk& sdk, std::string adSource) : sdk_(sdk), adSource_(std::move(adSource)) {}
  std::string adSourceName() const override { return adSource_; }

  void Show(std::function<void()> onUserEarnedReward) override {
    ++sdk_.showCount;
    // The posted task and the event callbacks share ownership of the ad, so it survives until its
    // last event even if the caller drops its pointer after Show.
    auto self = shared_from_this();
    sdk_.answers.Post([self, onUserEarnedReward = std::move(onUserEarnedReward)] {
      LocalAdInventory& inventory = self->sdk_.inventory;
      // With a player present videoEnd is ignored, and only displayFails can stop the video from
      // opening.
      if (inventory.settings.displayFails || (!inventory.player && self->sdk_.videoEnd == RewardedAdEnd::Failed)) {
        RaiseOnSdkThread(self->sdk_, [self] {
          if (self->onFailedToShow) self->onFailedToShow({1, "The ad failed to show."});
        });
        return;
      }
      // The impression is paid for as the video opens.
      const MobileAdsAdValue value{static_cast<int64_t>(std::llround(inventory.settings.revenue * 1'000'000)), "USD"};
      // Revenue of 0.0125 is reported as 12500 micros, and -1 as -1000000. Rounding keeps a
      // product that lands just under a whole number from losing a unit.
      RaiseOnSdkThread(self->sdk_, [self, value] {
        if (self->onPaid) self->onPaid(value);
      });
      // Both callbacks are copied into the player and may run long after this task has ended, so
      // they capture what they need by value.
      const auto earned = [self, onUserEarnedReward] {
        RaiseOnSdkThread(self->sdk_, [onUserEarnedReward] {
          if (onUserEarnedReward) onUserEarnedReward();
        });
      };
      const auto closed = [self] {
        RaiseOnSdkThread(self->sdk_, [self] {
          if (self->onClosed) self->onClosed();
        });
      };
      if (inventory.player) {
        inventory.player->Play("Google Mobile Ads", "", inventory.settings.videoSeconds, earned, closed);
        return;
      }
      // Without a player the whole video ends within this task, with the reward raised before the
      // close.
      if (self->sdk_.videoEnd == RewardedAdEnd::Rewarded) earned();
      closed();
    });
  }

 private:
  LocalMobileAdsSdk& sdk_;
  std::string adSource_;
};

}  // namespace

void LocalMobileAdsSdk::SetPartnerConsent(const std::string& partner, const Json& consent) {
  partnerConsents.emplace_back(partner, consent);
  // Consent is recorded even when it comes late; the flag then stays set to show that the order
  // was broken.
  if (initialized_) partnerConsentAfterStart = true;
}

void LocalMobileAdsSdk::Initialize(std::function<void()> onInitialized) {
  ++initializeCount;
  answers.Post([this, onInitialized = std::move(onInitialized)] {
    // A refused start is silent: onInitialized is not called. Each successful call, repeated ones
    // included, gets its own callback.
    if (!inventory.settings.sdkStarts) return;
    initialized_ = true;
    if (onInitialized) onInitialized();
  });
}

void LocalMobileAdsSdk::StartRewardedPreloader(const std::string& id, const std::string& adUnitId, int bufferSize,
                                               MobileAdsPreloadCallbacks callbacks) {
  preloadId = id;
  preloadAdUnitId = adUnitId;
  // The size is only recorded; the buffer itself is a single flag and holds one video.
  preloadBufferSize = bufferSize;
  callbacks_ = std::move(callbacks);
  Fill();
}

void LocalMobileAdsSdk::Fill() {
  ++loadCount;
  answers.Post([this] {
    // The conditions are tested when the fill runs, so surplus fills end quietly once the buffer
    // is full. A fill that runs before the start has completed also ends without a callback.
    // loadCount includes both kinds.
    if (!initialized_ || buffered_ || preloadAdUnitId.empty()) return;
    if (inventory.NextLoadSucceeds()) {
      buffered_ = true;
      if (callbacks_.onAdPreloaded) callbacks_.onAdPreloaded(preloadId);
    } else {
      if (callbacks_.onAdFailedToPreload) callbacks_.onAdFailedToPreload(preloadId, {3, "No fill."});
      // The preloader tries again on its own; with no videos at all it waits.
      if (inventory.settings.videosAvailable || !inventory.loadScript.empty()) Fill();
    }
  });
}

bool LocalMobileAdsSdk::IsRewardedAdAvailable(const std::string& id) const {
  return buffered_ && !id.empty() && id == preloadId;
}

std::shared_ptr<MobileAdsRewardedAd> LocalMobileAdsSdk::PollRewardedAd(const std::string& id) {
  if (!IsRewardedAdAvailable(id)) return nullptr;
  // The buffer is emptied before onAdsExhausted runs inside this call, so polling again from that
  // callback gets nothing. The refill is posted and cannot be available yet when this returns.
  buffered_ = false;
  if (callbacks_.onAdsExhausted) callbacks_.onAdsExhausted(preloadId);
  Fill();
  return std::make_shared<LocalRewardedAd>(*this, adSourceName);
}

void LocalMobileAdsSdk::OpenAdInspector(std::function<void(std::optional<MobileAdsError>)> onClosed) {
  ++inspectorOpenCount;
  answers.Post([this, onClosed = std::move(onClosed)] {
    // The error is read when the answer runs, so a value set after the request still counts.
    if (onClosed) onClosed(inspectorError);
  });
}

}  // namespace Tessarine::Platform
