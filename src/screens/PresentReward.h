#pragma once
// One line of the present screen's rewards: the icon of its kind and "+amount".
#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Screens {

class PresentScreenManager;

class PresentReward : public Platform::Component {
 public:
  static constexpr const char* TEMPLATE = "Templates/PresentReward.json";
  // Shows the kind's icon, writes the amount and places the line.
  void Init(PresentScreenManager* presentScreenManager, Core::Constants::PresentRewardType type, int count,
            float anchoredPos_x, float anchoredPos_y);

  PresentScreenManager* presentScreenManager = nullptr;
};

}  // namespace Tessarine::Screens
