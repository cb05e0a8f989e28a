#pragma once
// The side menu: a panel that slides in from the right over a dimmed screen with the app's
// destinations; an entry's action runs once the panel has slid away.
#include <functional>
#include <map>
#include <vector>

#include "core/Constants.h"
#include "platform/motion/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class Image;
class RectTransform;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class NavScreenManager;
class SideMenuButton;

class SideMenuManager : public Platform::Component {
 public:
  static constexpr const char* BUTTON_TEMPLATE = "Templates/SideMenuButton.json";
  static constexpr float BACKGROUND_ALPHA = 0.45f;

  // Keeps the header, clears both flags and hides the menu; called once at start.
  void Init(NavScreenManager* navScreenManager);
  // After start-up: wires the closing taps, places the panel's header buttons and builds the
  // entries.
  void InitElements();
  // Creates the entries in menu order, each from the template.
  void InitButtons();
  // Builds the entries again (after a sign-in change).
  void RebuildButtons();
  // Relabels the entries after a language change.
  void OnUpdateLanguage();
  // Slides the menu in.
  void ShowMenu();
  // Slides the menu away and then runs the action, while isShown is still true.
  void HideMenu(std::function<void()> onComplete = {});
  // The background or the panel's header buttons: closes without an action.
  void OnCloseButtonClicked();
  // An entry: closes and then runs its action for the current screen.
  void OnButtonClicked(Core::Constants::SideMenuButtonType buttonType);

  NavScreenManager* navScreenManager = nullptr;
  // One icon per entry type (from the scene).
  std::map<Core::Constants::SideMenuButtonType, Platform::SpritePtr> iconSprites;
  Platform::Image* backgroundImage = nullptr;
  Platform::RectTransform* contentRT = nullptr;
  Platform::RectTransform* menuButtonRT = nullptr;
  Platform::RectTransform* exitButtonRT = nullptr;
  Platform::Vec2 menuShownPos{0, 0};
  Platform::Vec2 menuHiddenPos{0, 0};
  bool isTransitioning = false;
  bool isShown = false;
  std::vector<SideMenuButton*> sideMenuButtonList;

 private:
  // The action of an entry on the current screen; none when it does nothing there.
  std::function<void()> ActionOf(Core::Constants::SideMenuButtonType buttonType);
  void Label(SideMenuButton& button);
  // Moves a panel button onto its header twin, at the header's scale.
  void PlaceOver(Platform::RectTransform* copy, const Platform::GameObject* original);

  bool isWired = false;
  Platform::Tween showPanelTween;
  Platform::Tween showBackgroundTween;
};

}  // namespace Tessarine::Screens
