#pragma once
// A UI picture: a sprite (or a plain colour when there is none) drawn over the object's
// rectangle, stretched, nine-sliced or partly filled (horizontal, vertical or radial), with
// its aspect kept on request.
#include "platform/ui/Graphic.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(SpritePtr sprite_) : sprite(std::move(sprite_)) {}

  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Fraction shown, in [0, 1].
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Scales the borders of a sliced sprite.
  float pixelsPerUnitMultiplier = 1;

  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();
  // The rectangle actually covered (the object's rectangle, narrowed when the aspect is kept).
  Rect DrawnRect() const;
  void DrawGraphic(RenderContext& context) override;
};

}  // namespace Tessarine::Platform
