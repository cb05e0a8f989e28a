#include "multiplayer/FBMetaManager.h"

namespace Tessarine::Multiplayer {

void FBMetaManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Multiplayer
