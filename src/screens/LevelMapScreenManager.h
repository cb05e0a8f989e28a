#pragma once
// The level map.
#include "platform/scene/Component.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class LevelMapScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // Prepares the map of a category, or of the Infinity run.
  void Set(const Content::CategoryDef* categoryDef, bool isInfinityGame, bool isFromBingoScreen);
  // Shows or hides the level map.
  void SetVisible(bool isVisible);

  Core::MainManager* mainManager = nullptr;
  const Content::CategoryDef* categoryDef = nullptr;
  bool isInfinityGame = false;
  bool isFromBingoScreen = false;
};

}  // namespace Tessarine::Screens
