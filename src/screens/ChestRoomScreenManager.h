#pragma once
// The chest room.
#include "platform/scene/Component.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class ChestRoomScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // Follows the availability of a rewarded video; this screen has no watch-video button yet.
  void OnRAAvailabilityChanged(bool) {}

  Core::MainManager* mainManager = nullptr;
  // The category and double-rewards flag of the progression level that earned this visit.
  const Content::CategoryDef* progSourceCategoryDef = nullptr;
  bool isProgDoubleRewards = false;
};

}  // namespace Tessarine::Screens
