#pragma once
// A region of a texture shown by sprite renderers and images: its pixel rectangle, its pivot,
// how many pixels make one world unit, and the borders kept unstretched when nine-sliced.
#include <memory>

#include "platform/scene/Math.h"
#include "platform/render/Texture.h"

namespace Tessarine::Platform {

// Border widths in pixels of a nine-sliced sprite.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
  TexturePtr texture;
  Rect rect;                      // pixel region in the texture (x, y from the top-left corner)
  Vec2 pivot{0.5f, 0.5f};         // normalised, (0, 0) lower-left
  float pixelsPerUnit = 100;
  SpriteBorder border;

  // A sprite of a whole texture.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
  // A sprite of a region of a texture.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                        SpriteBorder border = {});
  // Size in world units at scale 1.
  Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Tessarine::Platform
