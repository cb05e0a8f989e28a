#pragma once
// Shows a sprite in the world at its object's transform: tinted by a colour with alpha, flipped,
// and in Sliced mode nine-sliced over a settable size in world units.
#include "platform/scene/Math.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Platform {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite_) : sprite(std::move(sprite_)) {}

  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  // World size used in Sliced mode (Simple mode takes the sprite's own size).
  Vec2 size{1, 1};

  // The drawn rectangle in local units, around the sprite's pivot.
  Rect LocalBounds() const;
  void Render(RenderContext& context) override;
};

}  // namespace Tessarine::Platform
