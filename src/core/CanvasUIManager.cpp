#include "core/CanvasUIManager.h"

namespace Tessarine::Core {

void CanvasUIManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Core
