#include "core/CameraManager.h"

namespace Tessarine::Core {

void CameraManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Core
