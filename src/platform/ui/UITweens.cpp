/*
 * Builds tweens for UI and sprite properties by handing TweenProperty an owner, a getter, a
 * setter, the end value and the duration. The overloads differ only in the property they reach:
 * colours, alphas and fill are plain fields, while anchored and scroll positions are written
 * through the component's own setters. No state is kept here; everything a tween needs is in its
 * two lambdas.
 */
#include "platform/ui/UITweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/render/SpriteRenderer.h"

namespace Tessarine::Platform {

// Each getter and setter touches only its target, which owns the tween: once the target is
// destroyed the manager drops the tween before calling either again.

Tween Fade(SpriteRenderer& t, float to, float duration) {
  return TweenProperty<float>(t, [&t] { return t.color.a; }, [&t](float a) { t.color.a = a; }, to, duration);
}

// Writes the alpha alone and leaves red, green and blue as they are, so they can be changed while
// the fade runs.
Tween Fade(Graphic& t, float to, float duration) {
  return TweenProperty<float>(t, [&t] { return t.color.a; }, [&t](float a) { t.color.a = a; }, to, duration);
}

Tween Fade(CanvasGroup& t, float to, float duration) {
  return TweenProperty<float>(t, [&t] { return t.alpha; }, [&t](float a) { t.alpha = a; }, to, duration);
}

Tween TweenColor(SpriteRenderer& t, Color to, float duration) {
  return TweenProperty<Color>(t, [&t] { return t.color; }, [&t](Color c) { t.color = c; }, to, duration);
}

// Writes all four channels, so running it together with Fade on the same target makes both write
// the alpha, and the later write in a frame stays.
Tween TweenColor(Graphic& t, Color to, float duration) {
  return TweenProperty<Color>(t, [&t] { return t.color; }, [&t](Color c) { t.color = c; }, to, duration);
}

Tween FillAmount(Image& t, float to, float duration) {
  return TweenProperty<float>(t, [&t] { return t.fillAmount; }, [&t](float v) { t.fillAmount = v; }, to, duration);
}

Tween AnchorPos(RectTransform& t, Vec2 to, float duration) {
  return TweenProperty<Vec2>(t, [&t] { return t.anchoredPosition; }, [&t](Vec2 p) { t.SetAnchoredPosition(p); }, to,
                             duration);
}

// The setter reads the current y on each call instead of one saved at the start, so an AnchorPosY
// tween on the same object can run at the same time.
Tween AnchorPosX(RectTransform& t, float to, float duration) {
  return TweenProperty<float>(
      t, [&t] { return t.anchoredPosition.x; }, [&t](float x) { t.SetAnchoredPosition({x, t.anchoredPosition.y}); }, to,
      duration);
}

Tween AnchorPosY(RectTransform& t, float to, float duration) {
  return TweenProperty<float>(
      t, [&t] { return t.anchoredPosition.y; }, [&t](float y) { t.SetAnchoredPosition({t.anchoredPosition.x, y}); }, to,
      duration);
}

// Drives both axes from one tween; the two functions below leave the other axis to whatever else
// moves it.
Tween NormalizedPos(ScrollRect& t, Vec2 to, float duration) {
  return TweenProperty<Vec2>(t, [&t] { return t.normalizedPosition(); }, [&t](Vec2 p) { t.SetNormalizedPosition(p); },
                             to, duration);
}

Tween HorizontalNormalizedPos(ScrollRect& t, float to, float duration) {
  return TweenProperty<float>(
      t, [&t] { return t.horizontalNormalizedPosition(); }, [&t](float v) { t.SetHorizontalNormalizedPosition(v); }, to,
      duration);
}

Tween VerticalNormalizedPos(ScrollRect& t, float to, float duration) {
  return TweenProperty<float>(
      t, [&t] { return t.verticalNormalizedPosition(); }, [&t](float v) { t.SetVerticalNormalizedPosition(v); }, to,
      duration);
}

}  // namespace Tessarine::Platform
