#include "multiplayer/AuthManager.h"

namespace Tessarine::Multiplayer {

void AuthManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Multiplayer
