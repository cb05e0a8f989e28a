#pragma once
// The level map of a category.
//
// For now: its set-up and visibility; the map comes later.
#include "platform/scene/Component.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::Screens {

class LevelMapScreenManager : public Platform::Component {
 public:
  // Keeps the root manager and hides the screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // Prepares the map of the category.
  void Set(const Content::CategoryDef* categoryDef, bool isInfinityGame, bool isFromBingoScreen);
  // Shows or hides the screen.
  void SetVisible(bool isVisible);
  // Empties the screen once it is left.
  void Clear();
  // The map has slid into place.
  void OnTransitionInAnimDone();

  Core::MainManager* mainManager = nullptr;
  const Content::CategoryDef* categoryDef = nullptr;
  bool isInfinityGame = false;
  bool isFromBingoScreen = false;
  int clearCount = 0;
  int inAnimDoneCount = 0;
};

}  // namespace Tessarine::Screens
