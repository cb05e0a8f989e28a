#pragma once
// The snapshot slide between screens.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Core {

class ScreenTransitionManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Core
