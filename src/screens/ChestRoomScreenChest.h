#pragma once
// One chest of the chest room: pulses while closed, opens once to show its reward.
#include <string>

#include "core/Constants.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Button;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class ChestRoomScreenManager;

namespace ChestRoomScreen {

class Chest : public Platform::Component {
 public:
  // Finds its parts, wires its button and starts the idle pulse.
  void Init(ChestRoomScreenManager* chestRoomScreenManager);
  // The tap on the chest.
  void OnClicked();
  // Opens it for good and shows the reward.
  void Open(Core::Constants::ChestRoomRewardType reward, int count);
  void OnDestroy() override;

  ChestRoomScreenManager* chestRoomScreenManager = nullptr;
  Platform::SkeletonGraphic* chestSG = nullptr;
  Platform::Button* chestButton = nullptr;
  Platform::GameObject* particlesRT = nullptr;
  Platform::GameObject* rewardRT = nullptr;
  Platform::Image* rewardIconImage = nullptr;
  Platform::Text* rewardCountText = nullptr;
  Platform::Tween animTweener;
  bool isOpened = false;
};

}  // namespace ChestRoomScreen
}  // namespace Tessarine::Screens
