#pragma once
// HTTP client of the cloud-save and player-details services.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Multiplayer {

class WebReqManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Multiplayer
