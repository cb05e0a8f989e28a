#pragma once
// Base of the UI pieces drawn by a canvas (images, texts): a colour with alpha and whether the
// piece catches touches. A graphic lives on an object with a RectTransform (added when missing).
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Platform {

class Canvas;
class RenderContext;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Multiplied into the colour when drawn, apart from it (a button's pressed or disabled tint).
  Color tint = Color::White();
  // Whether UI ray casts (taps on buttons) stop at this graphic.
  bool raycastTarget = true;

  // The colour the graphic is drawn with: its colour times its tint.
  Color DrawColor() const { return color * tint; }
  RectTransform& rectTransform() const;
  // The nearest canvas above (or on) the object, which draws it.
  Canvas* canvas() const;

  // Draws the graphic in its object's space.
  virtual void DrawGraphic(RenderContext& context) = 0;

  void Awake() override;

 private:
  mutable RectTransform* rect_ = nullptr;
};

}  // namespace Tessarine::Platform
