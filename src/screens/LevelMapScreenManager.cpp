#include "screens/LevelMapScreenManager.h"

namespace Tessarine::Screens {

void LevelMapScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void LevelMapScreenManager::InitElements() {}

}  // namespace Tessarine::Screens
