/*
 * Slides a toast panel between a place below the screen and its shown place by tweening its
 * anchored position. Init must run before Show and Hide, as it stores the overlay and works out
 * both places. isShowing turns true when the slide in ends and false as soon as Hide starts.
 */
#include "screens/Toast.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/MainManager.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "screens/ToastsScreenManager.h"

namespace Tessarine::Screens {

void Toast::Awake() { rectTransform = gameObject().GetComponent<Platform::RectTransform>(); }

void Toast::Init(ToastsScreenManager* toastsScreenManager_) {
  toastsScreenManager = toastsScreenManager_;
  if (!rectTransform) Awake();
  FitInParent();
  const float height = rectTransform ? rectTransform->rect().height : 0;
  // Half the scaled height goes below the base, so FitInParent has to set the scale first: base
  // -1000, height 400 and scale 0.5 give -1100.
  hiddenPos = {0, toastsScreenManager->toastBaseHiddenYPos - gameObject().transform().localScale.x * height / 2};
  shownPos = {0, toastsScreenManager->toastBaseShownYPos};
  if (rectTransform) rectTransform->SetAnchoredPosition(hiddenPos);
  gameObject().SetActive(false);
  isTransitioning = false;
  isShowing = false;
}

void Toast::FitInParent() {
  auto* parent = gameObject().parent() ? gameObject().parent()->GetComponent<Platform::RectTransform>() : nullptr;
  if (!rectTransform || !parent) return;
  parent->ApplyLayout();
  rectTransform->ApplyLayout();
  const Platform::Rect own = rectTransform->rect();
  const Platform::Rect room = parent->rect();
  if (room.width <= 0 || room.height <= 0) return;
  // The tighter direction decides for both axes, which keeps the proportions: 1200 by 300 in a
  // 1000 by 1000 parent gives a share of 1.2 and a scale of 0.95 / 1.2, about 0.79.
  const float share = std::max(own.width / room.width, own.height / room.height);
  if (share > MAX_PARENT_SHARE) {
    const float s = MAX_PARENT_SHARE / share;
    gameObject().transform().localScale = {s, s, 1};
  }
}

void Toast::Show() {
  isTransitioning = true;
  gameObject().SetActive(true);
  if (rectTransform)
    Platform::AnchorPos(*rectTransform, shownPos, SLIDE_SECONDS).SetEase(Platform::Ease::OutQuad).OnComplete([this] {
      isTransitioning = false;
      isShowing = true;
    });
  toastsScreenManager->mainManager->audioManager->PlayToastShow();
}

void Toast::Hide() {
  isTransitioning = true;
  isShowing = false;
  if (rectTransform)
    Platform::AnchorPos(*rectTransform, hiddenPos, SLIDE_SECONDS).SetEase(Platform::Ease::InQuad).OnComplete([this] {
      // Deactivated only when the slide ends, or the toast would vanish at once.
      gameObject().SetActive(false);
      isTransitioning = false;
    });
}

}  // namespace Tessarine::Screens
