#pragma once
// The side menu that slides in over the screen from the header's menu button.
//
// For now: whether it is shown; the panel and its entries come later.
#include "platform/scene/Component.h"

namespace Tessarine::Screens {

class NavScreenManager;

class SideMenuManager : public Platform::Component {
 public:
  // Keeps the header and hides the menu; called once at start.
  void Init(NavScreenManager* navScreenManager);
  // Builds the entries after start-up.
  void InitElements();
  // Opens and closes the menu.
  void ShowMenu();
  void HideMenu();
  // Builds the entries again (after a sign-in change).
  void RebuildButtons();
  // Relabels the entries after a language change.
  void OnUpdateLanguage();

  NavScreenManager* navScreenManager = nullptr;
  bool isShown = false;
};

}  // namespace Tessarine::Screens
