#pragma once
// The first-run tutorial.
//
// For now it only records that the tutorial was started.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::GameScreen {

class TutorialScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Starts the tutorial of a first run.
  void StartTutorial();
  // Moves the tutorial on to its next step.
  void NextStep();

  Core::MainManager* mainManager = nullptr;
  bool isTutorialActive = false;
  int stepNum = 0;
};

}  // namespace Tessarine::GameScreen
