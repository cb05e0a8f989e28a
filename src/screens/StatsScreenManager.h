#pragma once
// The statistics screen.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class StatsScreenManager : public Platform::Component {
 public:
  // Keeps the root manager and hides the screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // Fills the screen with the player's current figures.
  void Set();
  // Shows or hides the screen.
  void SetVisible(bool isVisible);
  // Empties the screen once it is left.
  void Clear();
  // Stops the screen's animations and scroll so that a snapshot shows it at rest.
  void PrepareForTransitionInAnim();
  // The screen has slid into place: starts its entry animations.
  void OnTransitionInAnimDone();

  Core::MainManager* mainManager = nullptr;
  int setCount = 0;
  int clearCount = 0;
  int prepareCount = 0;
  int inAnimDoneCount = 0;
};

}  // namespace Tessarine::Screens
