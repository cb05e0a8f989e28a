#include "services/AdsManager.h"

namespace Tessarine::Services {

void AdsManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Services
