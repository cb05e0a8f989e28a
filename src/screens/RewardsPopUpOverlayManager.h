#pragma once
// A layer over the screens: it flies a copy of an earned reward's icon along a curve to the
// header button that counts it, refreshing that count on landing; and it zooms a chest up to
// fill the screen under a cover, then opens the chest room behind it.
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Content {
struct CategoryDef;
}
namespace Tessarine::Platform {
class Image;
}

namespace Tessarine::Screens {

class RewardsPopUpOverlayManager : public Platform::Component {
 public:
  static constexpr const char* ZOOM_CHEST_TEMPLATE = "Templates/ZoomChest.json";

  // The flight's two control points and its length in seconds, from start to target (world units).
  struct FlightPath {
    Platform::Vec2 control1, control2;
    float duration = 0;
  };
  static FlightPath GetFlightPath(Platform::Vec2 start, Platform::Vec2 target);

  // Keeps the root manager and finds the pop-up layer and the cover; called once at start.
  void Init(Core::MainManager* mainManager);
  // Flies a copy of the element, at scale, to the header button of the currency, ending at
  // endAnimScale; the count there changes when it lands. The caller keeps its own element.
  void CreatePopUpAndAnimateToHeaderInfoButton(Platform::GameObject& rewardToClone, float scale,
                                               Core::Constants::CurrencyType currencyType, float endAnimScale);
  // Zooms a chest from a world point to fill the screen, then changes to the chest room.
  void CreateChestRoomPopUpAndTransitionToChestRoom(float pos_x, float pos_y, Core::Constants::ChestRoomSource source,
                                                    const Content::CategoryDef* categoryDef, bool isProgDoubleRewards);
  // The header button that counts a currency.
  static Core::Constants::HeaderInfoButtonType GetHeaderButtonInfoType(Core::Constants::CurrencyType currencyType);

  Core::MainManager* mainManager = nullptr;
  Platform::GameObject* popUps = nullptr;
  Platform::Image* cover = nullptr;
  // The currencies sent flying to the header, in order.
  std::vector<Core::Constants::CurrencyType> flownCurrencies;
  // The flights and zooms under way; while there are any the interface draws above the world.
  int animationCount = 0;

 private:
  void OnLanded(Core::Constants::CurrencyType currencyType);
  void ChangeAnimationCount(int change);
};

}  // namespace Tessarine::Screens
