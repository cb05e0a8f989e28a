#pragma once
// The multiplayer screen and match protocol.
#include "platform/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Multiplayer {

class MultiplayerScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Multiplayer
