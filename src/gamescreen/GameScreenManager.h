#pragma once
// The game screen and the flow of each mode.
#include "platform/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::GameScreen {

class GameScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::GameScreen
