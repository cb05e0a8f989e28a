#pragma once
// The puzzle clock in the header.
//
// For now: whether the mode needs a clock, its place and its bottom edge; the countdown comes
// later.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::GameScreen {

class HeaderClock : public Platform::Component {
 public:
  // Keeps the root manager and hides the clock; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements after start-up.
  void InitElements();
  // Whether the current puzzle's mode is timed (INFINITE, PROGRESSION, INFINITY and trials),
  // outside the tutorial.
  bool CheckIfGameModeNeedsClock() const;
  // The world position of the clock's centre.
  Platform::Vec2 GetPos() const;
  // The world y of the clock's bottom edge.
  float GetBottomYPos() const;
  // Shows or hides the clock.
  void SetVisible(bool isVisible);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::GameScreen
