/*
 * Turns pointer events into listener calls and recomputes the graphic's tint on press, release,
 * disable and every LateUpdate, so a change to interactable or to a canvas group above shows
 * without any notification.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::Platform {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) {
    targetGraphic = gameObject().GetComponent<Graphic>();
    g = targetGraphic.Get();
  }
  if (!g) return;
  if (!IsInteractable()) g->tint = disabledColor;
  else g->tint = pressed_ ? pressedColor : normalColor;
}

void Button::OnDisable() {
  // A button disabled in mid-press would otherwise come back still pressed.
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
  onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
  // Remembered so that a release raises onPointerUp only after an accepted press, even if the
  // button stopped being interactable in between.
  const bool was = pressed_;
  pressed_ = false;
  ApplyTint();
  if (was) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace Tessarine::Platform
