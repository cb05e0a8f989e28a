#include "multiplayer/WebReqManager.h"

namespace Tessarine::Multiplayer {

void WebReqManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Multiplayer
