#include "core/SplashScreenManager.h"

namespace Tessarine::Core {

void SplashScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Core
