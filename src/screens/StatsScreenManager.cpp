#include "screens/StatsScreenManager.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void StatsScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void StatsScreenManager::InitElements() {}

void StatsScreenManager::Set() { ++setCount; }

void StatsScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void StatsScreenManager::Clear() { ++clearCount; }

void StatsScreenManager::PrepareForTransitionInAnim() { ++prepareCount; }

void StatsScreenManager::OnTransitionInAnimDone() { ++inAnimDoneCount; }

}  // namespace Tessarine::Screens
