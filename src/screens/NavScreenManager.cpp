#include "screens/NavScreenManager.h"

#include "core/SafeAreaFitter.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void NavScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  screenState = Core::Constants::ScreenState::NONE;
  if (auto* safeArea = gameObject().FindChild("SafeArea"))
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
  isSideMenuShown = false;
  SetVisible(false);
}

void NavScreenManager::InitElements() {}

void NavScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void NavScreenManager::SetScreenState(Core::Constants::ScreenState state) { screenState = state; }

}  // namespace Tessarine::Screens
