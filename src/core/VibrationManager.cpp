#include "core/VibrationManager.h"

namespace Tessarine::Core {

void VibrationManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void VibrationManager::InitElements() {}

}  // namespace Tessarine::Core
