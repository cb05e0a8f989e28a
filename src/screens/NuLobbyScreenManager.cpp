#include "screens/NuLobbyScreenManager.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void NuLobbyScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void NuLobbyScreenManager::InitElements() {}

void NuLobbyScreenManager::Set() { ++setCount; }

void NuLobbyScreenManager::SetVisible(bool isVisible_) {
  isVisible = isVisible_;
  gameObject().SetActive(isVisible);
}

void NuLobbyScreenManager::Clear() { ++clearCount; }

void NuLobbyScreenManager::PrepareForTransitionInAnim() { ++prepareCount; }

void NuLobbyScreenManager::OnTransitionInAnimDone() { ++inAnimDoneCount; }

void NuLobbyScreenManager::OnCategoryButtonClicked(const Content::CategoryDef& categoryDef, const Platform::Sprite*) {
  clickedCategoryKeys.push_back(categoryDef.key);
}

}  // namespace Tessarine::Screens
