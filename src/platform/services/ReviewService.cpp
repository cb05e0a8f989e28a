/*
 * Posts each review answer to a gate for later delivery, passing the configured error text to the
 * caller's callback.
 */
#include "platform/services/ReviewService.h"

#include "platform/scene/Scene.h"
#include "platform/system/Alerts.h"

namespace Tessarine::Platform {

void LocalReviewService::RequestReviewFlow(std::function<void(const std::string& error)> onDone) {
  answers.Post([this, onDone = std::move(onDone)] {
    if (onDone) onDone(requestError_);
  });
}

void LocalReviewService::LaunchReviewFlow(std::function<void(const std::string& error)> onDone) {
  answers.Post([this, onDone = std::move(onDone)] {
    // The scene is consulted at delivery, not at the call; without a scene or alert service the
    // launch still answers, but no sheet appears.
    auto* alerts = scene ? scene->Service<AlertService>() : nullptr;
    if (launchError_.empty() && alerts) {
      AlertRequest sheet;
      sheet.title = "Rate this game";
      sheet.message = "The store's review sheet would show here.";
      sheet.buttonTitle = "OK";
      alerts->Show(sheet);
    }
    if (onDone) onDone(launchError_);
  });
}

}  // namespace Tessarine::Platform
