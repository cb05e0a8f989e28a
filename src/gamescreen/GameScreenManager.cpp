#include "gamescreen/GameScreenManager.h"

namespace Tessarine::GameScreen {

void GameScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::GameScreen
