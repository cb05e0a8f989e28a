#include "screens/ToastsScreenManager.h"

namespace Tessarine::Screens {

void ToastsScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void ToastsScreenManager::InitElements() {}

}  // namespace Tessarine::Screens
