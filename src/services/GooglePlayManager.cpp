#include "services/GooglePlayManager.h"

namespace Tessarine::Services {

void GooglePlayManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Services
