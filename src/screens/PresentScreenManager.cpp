#include "screens/PresentScreenManager.h"

namespace Tessarine::Screens {

void PresentScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void PresentScreenManager::InitElements() {}

}  // namespace Tessarine::Screens
