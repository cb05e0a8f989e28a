#pragma once
// The present box of the present screen: it shakes, bursts into confetti and lifts its cover.
#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Screens {

class PresentScreenManager;

namespace PresentScreen {

class Present : public Platform::Component {
 public:
  static constexpr float COVER_LIFT = 360;

  // Finds the cover and the confetti and remembers the resting places.
  void Init(PresentScreenManager* presentScreenManager);
  // The opening: shake with a squeeze, then confetti, then the cover lifts.
  void Open();
  // Back at rest, closed.
  void Clear();

  PresentScreenManager* presentScreenManager = nullptr;
  Platform::GameObject* cover = nullptr;
  Platform::GameObject* confetti = nullptr;
  Platform::Vec2 restPos, coverRestPos;
  Platform::Vec3 restScale{1, 1, 1};
  Platform::Sequence sequence;
};

}  // namespace PresentScreen
}  // namespace Tessarine::Screens
