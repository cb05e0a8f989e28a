#pragma once
// The header, the side menu and the screen state.
//
// For now: the screen state, the overlay's visibility and the header background's height; the
// header's elements and the side menu come later.
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class NavScreenManager : public Platform::Component {
 public:
  // Keeps the root manager, sets the state to NONE and hides the overlay; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds the header's elements after start-up.
  void InitElements();
  // Shows or hides the whole overlay.
  void SetVisible(bool isVisible);
  // Records the current screen.
  void SetScreenState(Core::Constants::ScreenState state);
  // Whether the side menu is open.
  bool CheckIfSideMenuIsShown() const { return isSideMenuShown; }
  // The world position of the header clock's centre.
  Platform::Vec3 GetHeaderClockPos() const;
  // The header's scale: the safe area's width / 1600, at most 1.
  Platform::Vec3 GetHeaderRTScale() const;
  // The safe area's width in interface units.
  float SafeAreaWidth() const;

  Core::MainManager* mainManager = nullptr;
  Core::Constants::ScreenState screenState = Core::Constants::ScreenState::NONE;
  // The header background's height in world units.
  float headerBGHeightWorld = 2.0f;
  bool isSideMenuShown = false;
  // The header clock's centre below the top of the safe area, in interface units, until the
  // header is built.
  float headerClockDepth = 150;

  // Re-reads one header button's count from the player state; for now only counted.
  void UpdateHeaderInfoButtonCountText(Core::Constants::HeaderInfoButtonType type);
  std::vector<Core::Constants::HeaderInfoButtonType> headerCountUpdates;
};

}  // namespace Tessarine::Screens
