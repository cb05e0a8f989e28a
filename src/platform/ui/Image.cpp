/*
 * Draws a sprite or a plain colour over the object's rectangle as a single quad, a nine-sliced
 * sprite, a cropped quad or a radial fan. DrawGraphic takes the area from DrawnRect and returns
 * from the first branch that fits the type, so the fan is what remains at the end. Geometry stays
 * in local space with y upwards, and the local-to-world matrix is handed to the context with it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// A point on the border of r seen from its centre at an angle (radians, counter-clockwise from +x).
Vec2 BorderPoint(Rect r, float angle) {
  const Vec2 c = r.Center();
  const float hw = r.width / 2, hh = r.height / 2;
  const float cs = std::cos(angle), sn = std::sin(angle);
  // The smaller distance is the side the ray meets first; a ray parallel to a pair of sides gets a
  // huge distance instead of a division by zero. With half sizes 100 and 50 at 45 degrees, ty
  // (about 71) beats tx (about 141), giving (50, 50) from the centre.
  const float tx = std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f;
  const float ty = std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f;
  const float t = std::min(tx, ty);
  return {c.x + cs * t, c.y + sn * t};
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  rectTransform().SetSize({sprite->rect.width * 100 / sprite->pixelsPerUnit, sprite->rect.height * 100 / sprite->pixelsPerUnit});
}

Rect Image::DrawnRect() const {
  Rect r = rectTransform().rect();
  if (!preserveAspect || !sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
  const float spriteAspect = sprite->rect.width / sprite->rect.height;
  // A square sprite in a 200 by 100 rectangle has 2 > 1, so the width becomes 100 and x moves in
  // by 50.
  if (r.width / r.height > spriteAspect) {
    const float w = r.height * spriteAspect;
    r.x += (r.width - w) / 2;
    r.width = w;
  } else {
    const float h = r.width / spriteAspect;
    r.y += (r.height - h) / 2;
    r.height = h;
  }
  return r;
}

void Image::DrawGraphic(RenderContext& context) {
  const Color drawn = DrawColor();
  const Rect r = DrawnRect();
  const Mat3 m = transform().LocalToWorld();
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  const Rect src = sprite ? sprite->rect : Rect{};
  if (type == ImageType::Simple || (type == ImageType::Sliced && !sprite)) {
    context.DrawQuad(tex, src, m, r, drawn);
    return;
  }
  if (type == ImageType::Sliced) {
    // A larger multiplier gives thinner borders; its lower bound keeps the divisor above zero.
    const float unitsPerPixel = 100.0f / sprite->pixelsPerUnit / std::max(pixelsPerUnitMultiplier, 1e-4f);
    context.DrawSliced(*sprite, m, r, unitsPerPixel, drawn);
    return;
  }
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    // Target and source are cut by the same fraction, so the picture is cropped rather than
    // squeezed.
    Rect dst = r, part = src;
    if (fillMethod == FillMethod::Horizontal) {
      dst.width = r.width * amount;
      part.width = src.width * amount;
      if (fillOrigin == 1) { dst.x = r.x + r.width - dst.width; part.x = src.x + src.width - part.width; }
    } else {
      dst.height = r.height * amount;
      part.height = src.height * amount;
      // Texture rows run downwards: the bottom of the picture is the end of the region.
      if (fillOrigin == 1) dst.y = r.y + r.height - dst.height;
      else part.y = src.y + src.height - part.height;
    }
    context.DrawQuad(tex, part, m, dst, drawn);
    return;
  }
  // Radial: a fan from the centre, from the origin's direction, clockwise or not.
  static constexpr float originAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
  const float start = originAngles[std::clamp(fillOrigin, 0, 3)];
  const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
  std::vector<float> angles{start, start + sweep};
  // The rectangle's corners inside the sweep keep the fan's edges on the border.
  const float cornerAngles[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                                 std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
  // A counter-clockwise sweep ends above its start and a clockwise one below, so the bounds are
  // ordered first.
  const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  for (float a : cornerAngles)
    for (int k = -2; k <= 2; ++k) {
      // The sweep may leave the range of atan2, so each corner is also tried whole turns away. A
      // clockwise quarter from the bottom runs from -90 to -180 degrees and picks up a square's
      // lower-left corner at -135.
      const float ak = a + static_cast<float>(k) * 2 * kPi;
      if (ak > lo && ak < hi) angles.push_back(ak);
    }
  // Neighbouring angles form the fan's triangles, so they must be in order.
  std::sort(angles.begin(), angles.end());
  auto uvOf = [&](Vec2 p) {
    // A rectangle without width or height would divide by zero here.
    const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0, fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
    if (!tex) return Vec2{fx, 1 - fy};
    return Vec2{(src.x + fx * src.width) / static_cast<float>(tex->width()),
                (src.y + (1 - fy) * src.height) / static_cast<float>(tex->height())};
  };
  std::vector<LocalVertex> tris;
  const Vec2 c = r.Center();
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vec2 a = BorderPoint(r, angles[i]), b = BorderPoint(r, angles[i + 1]);
    tris.push_back({c, uvOf(c)});
    tris.push_back({a, uvOf(a)});
    tris.push_back({b, uvOf(b)});
  }
  context.DrawTriangles(tex, tris, m, drawn);
}

}  // namespace Tessarine::Platform
