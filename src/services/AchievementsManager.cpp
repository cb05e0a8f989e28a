#include "services/AchievementsManager.h"

namespace Tessarine::Services {

void AchievementsManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Services
