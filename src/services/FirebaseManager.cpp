#include "services/FirebaseManager.h"

namespace Tessarine::Services {

void FirebaseManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Services
