#include "screens/DailyChallengeManager.h"

namespace Tessarine::Screens {

void DailyChallengeManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void DailyChallengeManager::InitElements() {}

bool DailyChallengeManager::OnCorrectSelection(const std::string& selectionString) {
  correctSelections.push_back(selectionString);
  return false;
}

}  // namespace Tessarine::Screens
