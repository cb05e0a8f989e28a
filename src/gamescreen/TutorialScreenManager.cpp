#include "gamescreen/TutorialScreenManager.h"

namespace Tessarine::GameScreen {

void TutorialScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::GameScreen
