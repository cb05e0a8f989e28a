#pragma once
// Earned rewards flying to the header.
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Content {
struct CategoryDef;
}
namespace Tessarine::Platform {
class Transform;
}

namespace Tessarine::Screens {

class RewardsPopUpOverlayManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  // A copy of the element, at the given scale, flies to the header button of the currency,
  // whose count is then refreshed. Until the overlay's flight is built, the count is
  // refreshed at once and the flight only kept in flownCurrencies.
  void CreatePopUpAndAnimateToHeaderInfoButton(Platform::Transform* element, float scale,
                                               Core::Constants::CurrencyType currencyType, float endScale);
  // A chest pops at the screen position and the chest room opens for the source, category and
  // double-rewards flag. Until the overlay's zoom is built, the chest room opens at once.
  void CreateChestRoomPopUpAndTransitionToChestRoom(float x, float y, Core::Constants::ChestRoomSource source,
                                                    const Content::CategoryDef* categoryDef, bool isDoubleRewards);

  Core::MainManager* mainManager = nullptr;
  // The currencies whose icon was sent to the header, in order.
  std::vector<Core::Constants::CurrencyType> flownCurrencies;
};

}  // namespace Tessarine::Screens
