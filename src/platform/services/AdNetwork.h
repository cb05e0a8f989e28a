#pragma once
// A rewarded-video ad network behind one interface (AppLovin MAX, Google Mobile Ads), and the
// desktop stand-in, which starts as its settings say and never has a video to show.
#include <functional>
#include <string>

#include "platform/services/AnswerGate.h"

namespace Tessarine::Platform {

// How a shown rewarded video ends: watched to its reward, failed to play, or closed early.
enum class RewardedAdEnd { Rewarded, Failed, Closed };

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // The network's name ("AppLovin MAX", "Google Mobile Ads").
  virtual const std::string& name() const = 0;
  // Starts the SDK; isInitialized follows when it reports back.
  virtual void Initialize() = 0;
  virtual bool isInitialized() const = 0;
  // Asks for a rewarded video; onAvailabilityChanged follows.
  virtual void LoadRewardedAd() = 0;
  virtual bool IsRewardedAdReady() const = 0;
  // Plays the ready video; onEnd follows on the main thread when it ends.
  virtual void ShowRewardedAd(std::function<void(RewardedAdEnd)> onEnd) = 0;
  // Called on the main thread whenever a rewarded video may have become ready or gone.
  std::function<void(bool isAvailable)> onAvailabilityChanged;
};

// Reads "ads.sdkStarts" (whether the SDK reports its start) and "ads.rewardedAdAvailable"
// (whether a loaded video is ever ready). A shown video ends on the next delivery as
// videoEnd says (a test may hold the answers to keep it playing), and the next one loads.
class LocalAdNetwork final : public AdNetwork {
 public:
  LocalAdNetwork(std::string name, bool sdkStarts, bool rewardedAdAvailable)
      : name_(std::move(name)), sdkStarts_(sdkStarts), rewardedAdAvailable_(rewardedAdAvailable) {}
  const std::string& name() const override { return name_; }
  void Initialize() override;
  bool isInitialized() const override { return initialized_; }
  void LoadRewardedAd() override;
  bool IsRewardedAdReady() const override { return ready_; }
  void ShowRewardedAd(std::function<void(RewardedAdEnd)> onEnd) override;

  RewardedAdEnd videoEnd = RewardedAdEnd::Rewarded;
  int showCount = 0;

  AnswerGate answers;
  int initializeCount = 0;
  int loadCount = 0;

 private:
  std::string name_;
  bool sdkStarts_;
  bool rewardedAdAvailable_;
  bool initialized_ = false;
  bool ready_ = false;
};

}  // namespace Tessarine::Platform
