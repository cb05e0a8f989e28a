/*
 * Asks the platform's review service for an in-app review and falls back to the store page. Init
 * must run first, because without a review client each request goes straight to that page.
 */
#include "services/GooglePlayManager.h"

#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/ReviewService.h"
#include "core/StorePage.h"

namespace Tessarine::Services {

void GooglePlayManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  reviewManager = scene().Service<Platform::ReviewService>();
}

void GooglePlayManager::ShowAndroidInAppReviewDialog() {
  if (!reviewManager) {
    Core::OpenAppStorePage(*this);
    return;
  }
  // Both steps answer later, so each callback checks that this component still exists before using
  // it.
  Platform::Ref<GooglePlayManager> self(this);
  reviewManager->RequestReviewFlow([self](const std::string& requestError) {
    if (!self) return;
    if (!requestError.empty()) {
      Core::OpenAppStorePage(*self);
      return;
    }
    // Launching waits for a successful request. An empty error text means success, and then
    // nothing more happens here.
    self->reviewManager->LaunchReviewFlow([self](const std::string& launchError) {
      if (self && !launchError.empty()) Core::OpenAppStorePage(*self);
    });
  });
}

}  // namespace Tessarine::Services
