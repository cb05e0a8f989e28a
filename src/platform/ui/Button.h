#pragma once
// A tappable UI widget: onClick runs when a touch goes down and lifts on it without becoming a
// drag; onPointerDown and onPointerUp follow the touch itself. While it is not interactable
// (its own flag, or a canvas group above) it ignores touches and its graphic shows the
// disabled tint; while pressed, the pressed tint. Sounds are the game's, in its listeners.
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/scene/Math.h"
#include "platform/ui/PointerEvents.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIEvent.h"

namespace Tessarine::Platform {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  bool interactable = true;
  // The graphic the tint applies to (unset: the first graphic on the object).
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  UIEvent<> onClick;
  UIEvent<> onPointerDown;
  UIEvent<> onPointerUp;

  // Whether it reacts now: its own flag and every canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // Runs onClick as a tap would (when interactable).
  void Click();

  void Awake() override;
  void LateUpdate() override { ApplyTint(); }
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace Tessarine::Platform
