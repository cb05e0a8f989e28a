#pragma once
// The chest room.
//
// For now: its set-up and visibility; the chests come later.
#include "core/Constants.h"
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

class ChestRoomScreenManager : public Platform::Component {
 public:
  // Keeps the root manager and hides the screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // Follows the availability of a rewarded video; this screen has no watch-video button yet.
  void OnRAAvailabilityChanged(bool) {}
  // Prepares the room for what opened it.
  void Set(Core::Constants::ChestRoomSource source, const Content::CategoryDef* progSourceCategoryDef,
           bool isProgDoubleRewards);
  // Shows or hides the screen.
  void SetVisible(bool isVisible);
  // Empties the screen once it is left.
  void Clear();
  // Leaves the room (the header's exit button): back to the lobby.
  void Exit();

  Core::MainManager* mainManager = nullptr;
  Core::Constants::ChestRoomSource source = Core::Constants::ChestRoomSource::CHEST_ROOM_BANNER;
  // The category and double-rewards flag of the progression level that earned this visit.
  const Content::CategoryDef* progSourceCategoryDef = nullptr;
  bool isProgDoubleRewards = false;
  int clearCount = 0;
};

}  // namespace Tessarine::Screens
