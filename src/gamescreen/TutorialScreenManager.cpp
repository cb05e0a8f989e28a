#include "gamescreen/TutorialScreenManager.h"

namespace Tessarine::GameScreen {

void TutorialScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void TutorialScreenManager::NextStep() { ++stepNum; }

void TutorialScreenManager::StartTutorial() {
  isTutorialActive = true;
  stepNum = 0;
}

}  // namespace Tessarine::GameScreen
