/*
 * Draws the whole texture over a square of side one centred on the object's origin, and draws
 * nothing without a texture.
 */
#include "platform/render/QuadRenderer.h"

#include "platform/render/RenderContext.h"
#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

void QuadRenderer::Render(RenderContext& context) {
  if (!texture) return;
  const Rect src{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  context.DrawQuad(texture.get(), src, transform().LocalToWorld(), {-0.5f, -0.5f, 1, 1}, color);
}

}  // namespace Tessarine::Platform
