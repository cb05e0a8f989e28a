#include "core/ScreenTransitionManager.h"

namespace Tessarine::Core {

void ScreenTransitionManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void ScreenTransitionManager::InitElements() {}

}  // namespace Tessarine::Core
