#include "screens/ChestRoomScreenManager.h"

namespace Tessarine::Screens {

void ChestRoomScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void ChestRoomScreenManager::InitElements() {}

}  // namespace Tessarine::Screens
