#pragma once
// Toasts.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class ToastsScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // Follows the availability of a rewarded video; this screen has no watch-video button yet.
  void OnRAAvailabilityChanged(bool) {}

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Screens
