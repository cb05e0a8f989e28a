#pragma once
// The in-app review.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Services {

class GooglePlayManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Services
