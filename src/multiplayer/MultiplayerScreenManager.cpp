#include "multiplayer/MultiplayerScreenManager.h"

namespace Tessarine::Multiplayer {

void MultiplayerScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Multiplayer
