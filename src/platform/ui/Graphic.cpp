/*
 * Ties a graphic to its object's RectTransform, cached in rect_ and found or added again when the
 * cached one is missing or destroyed.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Platform {

void Graphic::Awake() {
  rect_ = gameObject().GetComponent<RectTransform>();
  if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  // Also covers a call made before Awake, while rect_ is still null.
  if (!rect_ || rect_->IsDestroyed()) {
    rect_ = gameObject().GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
  }
  return *rect_;
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace Tessarine::Platform
