#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Screens {

void NuLobbyScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Screens
