#include "services/AdjustManager.h"

namespace Tessarine::Services {

void AdjustManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Services
