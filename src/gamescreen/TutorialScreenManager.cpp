#include "gamescreen/TutorialScreenManager.h"

namespace Tessarine::GameScreen {

void TutorialScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void TutorialScreenManager::StartTutorial() {
  isTutorialActive = true;
  stepNum = 0;
}

void TutorialScreenManager::NextStep() { ++stepNum; }

}  // namespace Tessarine::GameScreen
