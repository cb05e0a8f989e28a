#pragma once
// What the game needs of the AppLovin MAX mediation SDK and of Amazon's publisher bidding SDK
// that it starts, and the desktop stand-in over the shared fake inventory. Every event arrives
// on the main thread, as the SDK delivers them.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"
#include "platform/services/MaxAdInfo.h"

namespace Tessarine::Platform {

class MaxSdk {
 public:
  using AdHandler = std::function<void(const std::string& adUnitId, const MaxAdInfo& adInfo)>;
  using ErrorHandler = std::function<void(const std::string& adUnitId, const std::string& error)>;
  using DisplayErrorHandler =
      std::function<void(const std::string& adUnitId, const std::string& error, const MaxAdInfo& adInfo)>;

  virtual ~MaxSdk() = default;
  // The SDK's start, and the event that reports it.
  virtual void SubscribeSdkInitialized(std::function<void()> handler) = 0;
  virtual void InitializeSdk() = 0;
  // Starts Amazon's publisher bidding with its application identifier.
  virtual void StartAmazonBidding(const std::string& amazonAppId) = 0;

  // The rewarded-video events.
  virtual void SubscribeRewardedLoaded(AdHandler handler) = 0;
  virtual void SubscribeRewardedLoadFailed(ErrorHandler handler) = 0;
  virtual void SubscribeRewardedHidden(AdHandler handler) = 0;
  virtual void SubscribeRewardedDisplayFailed(DisplayErrorHandler handler) = 0;
  virtual void SubscribeRewardedReceivedReward(AdHandler handler) = 0;
  virtual void SubscribeRewardedRevenuePaid(AdHandler handler) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void ShowMediationDebugger() = 0;
};

// Starts when "ads.sdkStarts" says; each load asks the inventory; a video shows on the
// inventory's player or ends as videoEnd says. The reward arrives while the video is still up,
// and revenue is the inventory's for every shown video (-1 sends a report of unknown revenue).
class LocalMaxSdk final : public MaxSdk, public LocalAdSdk {
 public:
  using LocalAdSdk::LocalAdSdk;

  void SubscribeSdkInitialized(std::function<void()> handler) override;
  void InitializeSdk() override;
  void StartAmazonBidding(const std::string& amazonAppId) override;
  void SubscribeRewardedLoaded(AdHandler handler) override;
  void SubscribeRewardedLoadFailed(ErrorHandler handler) override;
  void SubscribeRewardedHidden(AdHandler handler) override;
  void SubscribeRewardedDisplayFailed(DisplayErrorHandler handler) override;
  void SubscribeRewardedReceivedReward(AdHandler handler) override;
  void SubscribeRewardedRevenuePaid(AdHandler handler) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
  void ShowMediationDebugger() override { ++debuggerOpenCount; }

  bool isInitialized() const { return initialized_; }

  // What the game did, in order: the events it subscribed to, and Amazon's start.
  std::vector<std::string> subscriptions;
  std::string amazonAppId;
  int debuggerOpenCount = 0;

 private:
  MaxAdInfo Info(const std::string& adUnitId, const std::string& placement) const;

  std::vector<std::function<void()>> onInitialized_;
  AdHandler onLoaded_, onHidden_, onReward_, onRevenue_;
  ErrorHandler onLoadFailed_;
  DisplayErrorHandler onDisplayFailed_;
  bool initialized_ = false;
  std::string readyAdUnit_;
};

}  // namespace Tessarine::Platform
