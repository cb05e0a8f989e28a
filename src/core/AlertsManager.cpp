#include "core/AlertsManager.h"

namespace Tessarine::Core {

void AlertsManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Core
