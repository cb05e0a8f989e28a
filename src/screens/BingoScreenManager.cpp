#include "screens/BingoScreenManager.h"

namespace Tessarine::Screens {

void BingoScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Screens
