#pragma once
// The chest room: nine chests in a three-by-three grid. The player opens three; two more rounds
// of three open for a rewarded video each. One opening, chosen in advance, gives the announced
// best reward; every other gives one highlighter or one present. Where the player goes on
// leaving depends on what opened the room.
#include <array>
#include <string>

#include "core/Constants.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Content {
struct CategoryDef;
}
namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

namespace ChestRoomScreen {
class Chest;
}

class ChestRoomScreenManager : public Platform::Component {
 public:
  static constexpr const char* CHEST_TEMPLATE = "Templates/RoomChest.json";
  static constexpr const char* GLOW_TEMPLATE = "Templates/RoomChestGlow.json";
  // The fixed texts, the same in every language.
  static constexpr const char* STATUS_OPEN = "Open 3 Chests";
  static constexpr const char* STATUS_OPEN_MORE = "Open 3 More Chests?";
  static constexpr const char* LOSE_CHESTS = "Lose {0} Chests";

  // Keeps the root manager, fits the safe area and hides the room; called once at start.
  void Init(Core::MainManager* mainManager);
  // Shows or hides the screen.
  void SetVisible(bool isVisible);
  // After start-up: the layout under the header and the chest positions.
  void InitElements();
  // Prepares a visit: nine closed chests and a new best reward.
  void Set(Core::Constants::ChestRoomSource source, const Content::CategoryDef* progSourceCategoryDef,
           bool isProgDoubleRewards);
  // One opening.
  void OnChestClicked(ChestRoomScreen::Chest& chest);
  // Asks for a video that unlocks the next three chests.
  void OnWatchAdButtonClicked();
  void OnExitButtonClicked();
  // Leaves the room for where its source leads (also the header's exit, at any time).
  void Exit();
  void SetWatchAdButtonIsInteractable(bool isInteractable);
  // Follows the availability of a rewarded video.
  void OnRAAvailabilityChanged(bool isAvailable);
  // Both buttons hidden, empty and without listeners; the watch button interactable again.
  void ResetAndHideButtons();
  // Empties the screen once it is left.
  void Clear();
  Platform::SpritePtr GetRewardIconSprite(Core::Constants::ChestRoomRewardType type) const;
  // The watch button's placement name for a source after so many openings (3 or 6).
  static std::string WatchAdPlacement(Core::Constants::ChestRoomSource source, int openedChestCount);

  Core::MainManager* mainManager = nullptr;
  Core::Constants::ChestRoomSource source = Core::Constants::ChestRoomSource::CHEST_ROOM_BANNER;
  // The category and double-rewards flag of the progression level that earned this visit.
  const Content::CategoryDef* progSourceCategoryDef = nullptr;
  bool isProgDoubleRewards = false;
  Core::Constants::ChestRoomRewardType bestRewardType = Core::Constants::ChestRoomRewardType::KEY;
  int bestRewardCount = 0;
  int bestRewardAppearIndex = 0;
  int openedChestCount = 0;
  bool isOpenChestAllowed = false;
  std::array<Platform::Vec2, 9> posArray{};
  int clearCount = 0;
  // Counts the visits, so that a video's reward that comes after its visit ended is dropped.
  int visitNum = 0;

  Platform::SpritePtr highlighterSprite, presentSprite, keySprite;
  Platform::GameObject* content = nullptr;
  Platform::GameObject* chests = nullptr;
  Platform::GameObject* chestsGlow = nullptr;
  Platform::GameObject* buttonA = nullptr;
  Platform::GameObject* buttonB = nullptr;

 private:
  void SetText(const char* path, const std::string& text);
  std::string LangString(const char* key) const;
  void SetButton(Platform::GameObject* button, const std::string& label, void (ChestRoomScreenManager::*action)());
};

}  // namespace Tessarine::Screens
