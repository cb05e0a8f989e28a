#pragma once
// The tweens of UI and sprite properties: fades and colours of sprites, graphics (images,
// texts) and canvas groups, an image's fill, a UI object's anchored position (both axes or
// one) and a scroll view's position. Each is owned by the component it changes, so it dies
// silently with it (platform/Tween.h).
#include "platform/scene/Math.h"
#include "platform/motion/Tween.h"

namespace Tessarine::Platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class SpriteRenderer;

// Alpha to a value in [0, 1].
Tween Fade(SpriteRenderer& target, float toAlpha, float duration);
Tween Fade(Graphic& target, float toAlpha, float duration);
Tween Fade(CanvasGroup& target, float toAlpha, float duration);
// Colour to a value, alpha included.
Tween TweenColor(SpriteRenderer& target, Color to, float duration);
Tween TweenColor(Graphic& target, Color to, float duration);
// An image's fill amount to a value in [0, 1].
Tween FillAmount(Image& target, float to, float duration);
// A UI object's anchored position.
Tween AnchorPos(RectTransform& target, Vec2 to, float duration);
Tween AnchorPosX(RectTransform& target, float to, float duration);
Tween AnchorPosY(RectTransform& target, float to, float duration);
// A scroll view's normalised position (0 to 1 on each axis), both axes or one.
Tween NormalizedPos(ScrollRect& target, Vec2 to, float duration);
Tween HorizontalNormalizedPos(ScrollRect& target, float to, float duration);
Tween VerticalNormalizedPos(ScrollRect& target, float to, float duration);

}  // namespace Tessarine::Platform
