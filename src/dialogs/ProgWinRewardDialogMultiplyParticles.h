#pragma once
// The sparkle of a multiplied reward: two particle effects started and stopped together.
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class UIParticleSystem;
}

namespace Tessarine::DialogsScreen {

class ProgWinRewardDialogMultiplyParticles : public Platform::Component {
 public:
  // Finds "Particles1" and "Particles2" and stops them.
  void Init();
  // Starts or stops the emission of both.
  void SetIsEmit(bool isEmit);
  // Stops both and clears their particles.
  void Clear();

  Platform::UIParticleSystem* particles1 = nullptr;
  Platform::UIParticleSystem* particles2 = nullptr;
};

}  // namespace Tessarine::DialogsScreen
