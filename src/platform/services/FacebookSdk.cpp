#include "platform/services/FacebookSdk.h"

namespace Tessarine::Platform {

void LocalFacebookSdk::Init(std::function<void()> onInitComplete) {
  answers.Post([this, onInitComplete = std::move(onInitComplete)] {
    if (!sdkStarts) return;
    initialized_ = true;
    if (onInitComplete) onInitComplete();
  });
}

}  // namespace Tessarine::Platform
