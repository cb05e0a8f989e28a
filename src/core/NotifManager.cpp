#include "core/NotifManager.h"

namespace Tessarine::Core {

void NotifManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Core
