/*
 * Builds sprites from a texture; the whole-texture form works out the full pixel rectangle and
 * hands over to the region form, which fills in the fields. Without a texture both give nullptr.
 */
#include "platform/render/Sprite.h"

namespace Tessarine::Platform {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
  if (!texture) return nullptr;
  // The size has to be read before the texture pointer is moved away on the next line.
  const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // Zero or negative would break the division in WorldSize, so it becomes 100.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->border = border;
  return s;
}

}  // namespace Tessarine::Platform
