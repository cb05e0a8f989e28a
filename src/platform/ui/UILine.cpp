/*
 * Builds a triangle strip of one width and colour through the points, maps its texture coordinates
 * into the sprite's region and draws it under the object's transform.
 */
#include "platform/ui/UILine.h"

#include "platform/render/LineRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

void UILine::DrawGraphic(RenderContext& context) {
  std::vector<Vec3> positions;
  positions.reserve(points.size());
  for (Vec2 p : points) positions.push_back({p.x, p.y, 0});
  const Color c = DrawColor();
  auto tris = LineStripTriangles(positions, width, width, c, c);
  if (tris.empty()) return;
  const Texture* texture = sprite ? sprite->texture.get() : nullptr;
  if (texture) {
    // From the line's 0-to-1 coordinates to the sprite's region of its texture.
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // A sprite at x 64, 32 wide, in a 128-wide texture turns u 0.5 into (64 + 16) / 128 = 0.625.
    for (auto& v : tris)
      v.uv = {(sprite->rect.x + v.uv.x * sprite->rect.width) / tw, (sprite->rect.y + v.uv.y * sprite->rect.height) / th};
  }
  context.DrawColoredTriangles(texture, tris, transform().LocalToWorld());
}

}  // namespace Tessarine::Platform
