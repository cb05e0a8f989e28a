#include "platform/services/GamingServices.h"

namespace Tessarine::Platform {

Task<void> LocalGamingServices::Initialize(const GamingServicesOptions& options) {
  ++initializeCount;
  lastOptions = options;
  Promise<void> promise;
  answers.Post([this, promise]() mutable {
    if (failWith.empty())
      promise.SetResult();
    else
      promise.SetError(failWith);
  });
  return promise.GetTask();
}

void LocalPlayGamesService::Authenticate(std::function<void(bool)> onDone) {
  answers.Post([this, onDone = std::move(onDone)] {
    signedIn_ = activated && signInSucceeds && isInternetReachable;
    onDone(signedIn_);
  });
}

void LocalPlayGamesService::LoadAchievements(std::function<void(bool)> onDone) {
  answers.Post([this, onDone = std::move(onDone)] { onDone(signedIn_); });
}

}  // namespace Tessarine::Platform
