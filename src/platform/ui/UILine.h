#pragma once
// A line through a list of points drawn by a canvas among its other graphics, so that it sits
// in the UI's order (under later siblings), scrolls with its parent and is clipped by masks:
// the points are in the object's space, the width in its units, the sprite's picture stretched
// from start to end (its rows run across the line).
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Math.h"
#include "platform/ui/Graphic.h"

namespace Tessarine::Platform {

class UILine : public Graphic {
 public:
  std::vector<Vec2> points;
  float width = 10;
  SpritePtr sprite;

  void SetPoints(std::vector<Vec2> newPoints) { points = std::move(newPoints); }
  void DrawGraphic(RenderContext& context) override;
};

}  // namespace Tessarine::Platform
