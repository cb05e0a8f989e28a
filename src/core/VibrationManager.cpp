#include "core/VibrationManager.h"

namespace Tessarine::Core {

void VibrationManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Core
