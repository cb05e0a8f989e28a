#pragma once
// The first-run tutorial.
//
// For now it only records that the tutorial was started and counts its steps.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::GameScreen {

class TutorialScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Starts the tutorial of a first run, in the flow "tutorial_type" names; flow 0 marks the
  // tutorial done and saved without showing it.
  void StartTutorial();
  // Advances one step.
  void NextStep();

  Core::MainManager* mainManager = nullptr;
  bool isTutorialActive = false;
  int stepNum = 0;
  int flowType = 1;
};

}  // namespace Tessarine::GameScreen
