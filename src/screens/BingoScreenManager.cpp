#include "screens/BingoScreenManager.h"

namespace Tessarine::Screens {

void BingoScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void BingoScreenManager::InitElements() {}

}  // namespace Tessarine::Screens
