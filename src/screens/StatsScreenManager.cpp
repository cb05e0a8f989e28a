#include "screens/StatsScreenManager.h"

namespace Tessarine::Screens {

void StatsScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void StatsScreenManager::InitElements() {}

}  // namespace Tessarine::Screens
