#pragma once
// The notification permission, asked once during start-up.
#include "platform/scene/Component.h"

namespace Tessarine::Core {

class MainManager;

class NotifManager : public Platform::Component {
 public:
  // Keeps the root manager; ready at once on iOS, after the request elsewhere.
  void Init(Core::MainManager* mainManager);
  // Asks for the permission and becomes ready once the answer is in, whatever it is.
  void InitNotificationPermission();

  Core::MainManager* mainManager = nullptr;
  bool isReady = false;
};

}  // namespace Tessarine::Core
