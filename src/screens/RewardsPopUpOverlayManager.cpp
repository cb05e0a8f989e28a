#include "screens/RewardsPopUpOverlayManager.h"

namespace Tessarine::Screens {

void RewardsPopUpOverlayManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Screens
