/*
 * Tints an entry's icon and label together while the pointer is down and sets both back on
 * release. FindParts looks the two up by child name; one that is not found stays null and is left
 * out of the tint.
 */
#include "screens/SideMenuButton.h"

#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace Tessarine::Screens {

void SideMenuButton::Awake() { FindParts(); }

void SideMenuButton::FindParts() {
  if (auto* o = gameObject().FindChild("Icon")) icon = o->GetComponent<Platform::Image>();
  if (auto* o = gameObject().FindChild("Label")) label = o->GetComponent<Platform::Text>();
}

void SideMenuButton::OnPointerDown(const Platform::PointerEventData&) { SetColor(PRESSED_COLOR); }

void SideMenuButton::OnPointerUp(const Platform::PointerEventData&) { SetColor(UNPRESSED_COLOR); }

void SideMenuButton::SetColor(Platform::Color color) {
  if (icon) icon->color = color;
  if (label) label->color = color;
}

}  // namespace Tessarine::Screens
