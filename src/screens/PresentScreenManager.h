#pragma once
// The present screen.
//
// For now: the overlay's set-up and visibility; the presents come later.
#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class PresentScreenManager : public Platform::Component {
 public:
  // Keeps the root manager and hides the screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // Prepares the screen over the one it opens on.
  void Set(Core::Constants::ScreenState prevScreenState);
  // Shows or hides the screen.
  void SetVisible(bool isVisible);
  // Empties the screen once it is left.
  void Clear();

  Core::MainManager* mainManager = nullptr;
  Core::Constants::ScreenState prevScreenState = Core::Constants::ScreenState::NONE;
  int clearCount = 0;
};

}  // namespace Tessarine::Screens
