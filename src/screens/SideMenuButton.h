#pragma once
// One entry of the side menu: its icon and label, tinted while the finger is down.
#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Tessarine::Platform {
class Image;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class SideMenuButton : public Platform::Component, public Platform::IPointerDownHandler, public Platform::IPointerUpHandler {
 public:
  static constexpr Platform::Color PRESSED_COLOR{255 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
  static constexpr Platform::Color UNPRESSED_COLOR{1, 1, 1, 1};

  // Finds its icon and label (also before its object is first active).
  void Awake() override;
  void FindParts();
  void OnPointerDown(const Platform::PointerEventData& data) override;
  void OnPointerUp(const Platform::PointerEventData& data) override;

  Core::Constants::SideMenuButtonType buttonType = Core::Constants::SideMenuButtonType::HOME;
  Platform::Image* icon = nullptr;
  Platform::Text* label = nullptr;

 private:
  void SetColor(Platform::Color color);
};

}  // namespace Tessarine::Screens
