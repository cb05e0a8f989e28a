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

}  // namespace Tessarine::Platform
