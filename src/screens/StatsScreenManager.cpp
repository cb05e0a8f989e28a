#include "screens/StatsScreenManager.h"

namespace Tessarine::Screens {

void StatsScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Screens
