#include "screens/LevelMapScreenManager.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void LevelMapScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void LevelMapScreenManager::InitElements() {}

void LevelMapScreenManager::Set(const Content::CategoryDef* categoryDef_, bool isInfinityGame_,
                                bool isFromBingoScreen_) {
  categoryDef = categoryDef_;
  isInfinityGame = isInfinityGame_;
  isFromBingoScreen = isFromBingoScreen_;
}

void LevelMapScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void LevelMapScreenManager::Clear() { ++clearCount; }

void LevelMapScreenManager::OnTransitionInAnimDone() { ++inAnimDoneCount; }

}  // namespace Tessarine::Screens
