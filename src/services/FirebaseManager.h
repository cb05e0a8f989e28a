#pragma once
// Remote configuration, analytics, crash reports and messaging.
#include "platform/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Services {

class FirebaseManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Services
