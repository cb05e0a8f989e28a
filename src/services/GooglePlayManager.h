#pragma once
// The in-app review: the store's review sheet, or its store page when the sheet cannot show.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class ReviewService;
}

namespace Tessarine::Services {

class GooglePlayManager : public Platform::Component {
 public:
  // Keeps the root manager and the review client for the run; called once at start.
  void Init(Core::MainManager* mainManager);
  // Asks for a review flow, then launches it; an error at either step opens the store page.
  // Whether the player rated is neither reported nor asked.
  void ShowAndroidInAppReviewDialog();

  Core::MainManager* mainManager = nullptr;
  Platform::ReviewService* reviewManager = nullptr;
};

}  // namespace Tessarine::Services
