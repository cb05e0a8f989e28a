#include "screens/PresentScreenManager.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void PresentScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void PresentScreenManager::InitElements() {}

void PresentScreenManager::Set(Core::Constants::ScreenState prevScreenState_) { prevScreenState = prevScreenState_; }

void PresentScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void PresentScreenManager::Clear() { ++clearCount; }

}  // namespace Tessarine::Screens
