#include "screens/DailyChallengeManager.h"

namespace Tessarine::Screens {

void DailyChallengeManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void DailyChallengeManager::InitElements() {}

}  // namespace Tessarine::Screens
