#include "platform/services/AdNetwork.h"

namespace Tessarine::Platform {

void LocalAdNetwork::Initialize() {
  ++initializeCount;
  answers.Post([this] {
    if (sdkStarts_) initialized_ = true;
  });
}

void LocalAdNetwork::LoadRewardedAd() {
  ++loadCount;
  answers.Post([this] {
    ready_ = initialized_ && rewardedAdAvailable_;
    if (onAvailabilityChanged) onAvailabilityChanged(ready_);
  });
}

void LocalAdNetwork::ShowRewardedAd(std::function<void(RewardedAdEnd)> onEnd) {
  ++showCount;
  ready_ = false;
  answers.Post([this, onEnd = std::move(onEnd)] {
    if (onAvailabilityChanged) onAvailabilityChanged(false);
    if (onEnd) onEnd(videoEnd);
    LoadRewardedAd();
  });
}

}  // namespace Tessarine::Platform
