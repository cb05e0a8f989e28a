#include "screens/NavScreenManager.h"

namespace Tessarine::Screens {

void NavScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Screens
