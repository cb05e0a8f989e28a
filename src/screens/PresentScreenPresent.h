#pragma once
// The present box of the present screen: it shakes, then flashes, bursts into confetti and throws
// its cover up, turning and swelling as it flies.
#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Screens {

class PresentScreenManager;

namespace PresentScreen {

class Present : public Platform::Component {
 public:
  static constexpr float COVER_LIFT = 360;
  // The cover's turn (degrees, clockwise) and growth as it flies off.
  static constexpr float COVER_TILT = -16;
  static constexpr float COVER_SWELL = 1.12f;
  // The flash grows from FLASH_FROM to FLASH_TO of its size while it fades out.
  static constexpr float FLASH_FROM = 0.9f, FLASH_TO = 1.4f, FLASH_FADE = 0.45f;

  // Finds the cover, the flash and the confetti and remembers the resting places.
  void Init(PresentScreenManager* presentScreenManager);
  // The opening: shake with a squeeze, then confetti, then the cover lifts.
  void Open();
  // Back at rest, closed.
  void Clear();

  PresentScreenManager* presentScreenManager = nullptr;
  Platform::GameObject* cover = nullptr;
  Platform::GameObject* confetti = nullptr;
  Platform::GameObject* flash = nullptr;
  Platform::Vec2 restPos, coverRestPos;
  Platform::Vec3 restScale{1, 1, 1}, coverRestScale{1, 1, 1};
  float coverRestRotation = 0;
  Platform::Sequence sequence;
};

}  // namespace PresentScreen
}  // namespace Tessarine::Screens
