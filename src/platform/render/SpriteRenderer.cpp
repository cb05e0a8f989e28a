/*
 * Places a sprite's rectangle around its pivot in local units and hands it to the render context
 * with the object's world matrix. Without a sprite the bounds are empty and nothing is drawn.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderContext.h"
#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  const Vec2 s = drawMode == SpriteDrawMode::Sliced ? size : sprite->WorldSize();
  // A 2 by 1 sprite with pivot (0.5, 0.5) gives {-1, -0.5, 2, 1}, so the pivot lands on the local
  // origin.
  return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::Render(RenderContext& context) {
  if (!sprite || !sprite->texture) return;
  const Mat3 m = transform().LocalToWorld();
  if (drawMode == SpriteDrawMode::Sliced) context.DrawSliced(*sprite, m, LocalBounds(), 1.0f / sprite->pixelsPerUnit, color);
  else context.DrawSprite(*sprite, m, LocalBounds(), color, flipX, flipY);
}

}  // namespace Tessarine::Platform
