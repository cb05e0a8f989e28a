#pragma once
// The lobby.
#include "platform/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class NuLobbyScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Screens
