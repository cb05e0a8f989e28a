#include "screens/LevelMapScreenManager.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void LevelMapScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void LevelMapScreenManager::InitElements() {}

void LevelMapScreenManager::Set(const Content::CategoryDef* categoryDef_, bool isInfinityGame_,
                                bool isFromBingoScreen_) {
  categoryDef = categoryDef_;
  isInfinityGame = isInfinityGame_;
  isFromBingoScreen = isFromBingoScreen_;
}

void LevelMapScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

}  // namespace Tessarine::Screens
