#include "screens/SideMenuManager.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void SideMenuManager::Init(NavScreenManager* navScreenManager_) {
  navScreenManager = navScreenManager_;
  isShown = false;
  gameObject().SetActive(false);
}

void SideMenuManager::InitElements() {}

void SideMenuManager::ShowMenu() {
  isShown = true;
  gameObject().SetActive(true);
}

void SideMenuManager::HideMenu() {
  isShown = false;
  gameObject().SetActive(false);
}

void SideMenuManager::RebuildButtons() {}

void SideMenuManager::OnUpdateLanguage() {}

}  // namespace Tessarine::Screens
