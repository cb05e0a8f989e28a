#pragma once
// The first-run tutorial: an overlay over the screens and the header with a blocker that
// leaves only the lobby's first row of categories open, four speech bubbles and a pointing
// hand. It counts steps; the lobby, the navigation, the board, the highlighter and the level
// map advance it, and read isTutorialActive and stepNum to behave differently while it runs.
#include "platform/motion/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class Image;
class RectTransform;
}  // namespace Tessarine::Platform
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Services {
class FirebaseManager;
}
namespace Tessarine::Screens {
class NuLobbyScreenManager;
}

namespace Tessarine::GameScreen {

class GameScreenManager;

class TutorialScreenManager : public Platform::Component {
 public:
  // The overlay width the bubbles and the hand are drawn for.
  static constexpr float REFERENCE_WIDTH = 1600;
  // Rounds of the hand's swipe over a word.
  static constexpr int HAND_ROUNDS = 100;
  // Seconds the last bubble stays up.
  static constexpr float LAST_BUBBLE_SECONDS = 3.5f;

  // Keeps the references, finds the children, scales the bubbles and the hand to a narrow
  // overlay and hides it; called once at start.
  void Init(Core::MainManager* mainManager);
  // Shows or hides the overlay.
  void SetVisible(bool isVisible);
  // Starts the tutorial of a first run in the flow "tutorial_type" names; flow 0 marks the
  // tutorial done and saved without showing it.
  void StartTutorial();
  // Advances one step and shows what it points at.
  void NextStep();
  // Stops the overlay's tweens and hides the blocker, the bubbles and the hand.
  void HideAll();
  // HideAll after so many seconds.
  void HideAllAfterDelay(float secondsDelay);
  // Swipes the hand from one world point to another, fading in and out, HAND_ROUNDS times.
  void AnimateHand(Platform::Vec2 startPos, Platform::Vec2 endPos);
  // Shows what the current step of flow 1 points at.
  void TypeOneNextStep();

  Core::MainManager* mainManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Screens::NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  GameScreenManager* gameScreenManager = nullptr;

  Platform::RectTransform* stepOneBlockerRT = nullptr;
  Platform::RectTransform* topBlockerRT = nullptr;
  Platform::RectTransform* bottomBlockerRT = nullptr;
  Platform::RectTransform* bubbleChooseCategoryRT = nullptr;
  Platform::RectTransform* bubbleFindSwipeRT = nullptr;
  Platform::RectTransform* bubbleFinishBeforeTimeRT = nullptr;
  Platform::RectTransform* bubbleStuckHighlighterRT = nullptr;
  Platform::RectTransform* handRT = nullptr;
  Platform::Image* handImage = nullptr;

  float widthScale = 1;
  bool isTutorialActive = false;
  int flowType = 1;
  int stepNum = 0;

 private:
  void RaiseOverBoard(bool isRaised);
  void SetBubbleTexts();
  void ShowHandOnRandomWord();
  Platform::Routine HideAllAfterDelayRoutine(float secondsDelay);
  Platform::RoutineHandle hideRoutine;
  bool isInterfaceRaised = false;
  int interfaceSortingOrder = 0;
};

}  // namespace Tessarine::GameScreen
