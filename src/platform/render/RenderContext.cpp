/*
 * Turns quads, sprites, nine-part sprites and triangle lists given in world space into SDL draws
 * in pixels. A draw takes the same path each time: it is dropped when it is transparent, the clip
 * is empty or it lies out of sight. Otherwise it is either folded into a digest, with nothing
 * drawn, or sent to SDL, by way of a bake when one is set and the draw qualifies. Sprites end in
 * DrawQuad or DrawTriangles, and triangles reach SDL through Geometry. Clips and alphas are stacks
 * that affect only the draws made between a push and its pop, so pushes and pops must pair up.
 */
#include "platform/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/BakedDraws.h"

namespace Tessarine::Platform {

namespace {

// The screen-aligned box around the points given to it.
struct PointsBox {
  // The extremes start inverted so that the first point sets all four. With no point added the box
  // stays inverted and counts as out of sight.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  void Add(Vec2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
};

SDL_Color ToSdl(Color c) {
  // Clamping comes before rounding, since a value outside 0 to 1 would wrap in the cast to a byte.
  // For example 0.5 gives 127.5, which rounds to 128, and 1.7 gives 255.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Bytes of a value appended to a bake's key.
template <typename T>
void AppendBytes(std::string& key, const T& value) {
  // The raw bytes are the identity of the value, so T must be a plain value without padding: stray
  // padding bytes would make equal looks give different keys.
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Drawing into a bake copies the texture's pixels; the bake is blended where it lands.
struct TextureBlendNone {
  explicit TextureBlendNone(SDL_Texture* t) : texture(t) {
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  ~TextureBlendNone() {
    // This sets blending outright instead of restoring a remembered mode. That holds because
    // IsBakeable lets through only textures whose mode is already SDL_BLENDMODE_BLEND.
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  SDL_Texture* texture;
};

// A texture drawings of which may be baked: unchanging pixels, blended as every texture is.
bool IsBakeable(const Texture* texture) {
  // No texture means no pixels that could change; Geometry then checks the renderer's own draw
  // blend mode instead.
  if (!texture) return true;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  return texture->isStatic() && SDL_GetTextureBlendMode(texture->sdl(), &mode) == 0 && mode == SDL_BLENDMODE_BLEND;
}

// What DrawGeometryShifted needs, passed through the untyped context of a plain function pointer.
// It borrows the arrays and the draw lives in Geometry's frame, so it must not be kept after that
// call.
struct GeometryDraw {
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  const SDL_Vertex* vertices;
  int count;
  const int* indices;
  int indexCount;
};

void DrawGeometryShifted(const void* context, float dx, float dy) {
  const auto& g = *static_cast<const GeometryDraw*>(context);
  // Shifts a copy, because Geometry draws the caller's vertices at their real place when the bake
  // is refused.
  std::vector<SDL_Vertex> shifted(g.vertices, g.vertices + g.count);
  for (auto& v : shifted) {
    v.position.x += dx;
    v.position.y += dy;
  }
  const TextureBlendNone copy(g.texture);
  SDL_RenderGeometry(g.renderer, g.texture, shifted.data(), g.count, g.indices, g.indexCount);
}

// The copy counterpart of GeometryDraw. The tint is not in it: SDL takes it from the colour and
// alpha modulation that DrawQuad set on the texture beforehand.
struct CopyDraw {
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  SDL_Rect src;
  SDL_FRect dst;
};

void DrawCopyShifted(const void* context, float dx, float dy) {
  const auto& c = *static_cast<const CopyDraw*>(context);
  const SDL_FRect dst{c.dst.x + dx, c.dst.y + dy, c.dst.w, c.dst.h};
  const TextureBlendNone copy(c.texture);
  SDL_RenderCopyF(c.renderer, c.texture, &c.src, &dst);
}

// The whole-pixel box over a pixel-space extent, with a pixel to spare for rounding.
SDL_Rect PixelBox(float minX, float minY, float maxX, float maxY) {
  // Floor rather than a cast, so that negative positions also round outwards. An extent from 10.3
  // to 20.6 gives x 10 and width 21 - 10 + 1 = 12.
  const int x = static_cast<int>(std::floor(minX)), y = static_cast<int>(std::floor(minY));
  return {x, y, static_cast<int>(std::ceil(maxX)) - x + 1, static_cast<int>(std::ceil(maxY)) - y + 1};
}

}  // namespace

void FrameDigest::Add(const void* bytes, size_t count) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  // One step of the FNV-1a hash for each byte: xor first, then multiply by the 64-bit FNV prime.
  // The result depends on order, so the same draws in another order give another digest.
  for (size_t i = 0; i < count; ++i) hash_ = (hash_ ^ b[i]) * 0x100000001b3ull;
}

template <typename... Values>
void RenderContext::Fold(char kind, const Texture* texture, const Values&... values) {
  digest_->Add(kind);
  // The version goes in beside the id, so that new pixels in the same texture change the digest
  // though the draw itself is the same.
  digest_->Add(texture ? texture->id() : uint64_t{0});
  digest_->Add(texture ? texture->version() : uint64_t{0});
  // A width of -1 stands for no clip at all and keeps it apart from a clip that has shrunk to zero
  // width.
  const Rect clip = clips_.empty() ? Rect{0, 0, -1, -1} : clips_.back();
  digest_->Add(clip);
  (digest_->Add(values), ...);
}

void RenderContext::Geometry(const Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                             int indexCount) {
  // Draws the vertices through a bake when the look may be kept, else directly. Untextured
  // geometry blends by the renderer's draw mode, so that mode is queried; a failed query means no
  // bake. The test for count comes before vertices[0] is read.
  SDL_Texture* sdlTexture = texture ? texture->sdl() : nullptr;
  SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
  const bool isBakeable = baked_ && count > 0 && IsBakeable(texture) &&
                          (texture || (SDL_GetRenderDrawBlendMode(renderer_, &drawBlend) == 0 &&
                                       drawBlend == SDL_BLENDMODE_BLEND));
  if (isBakeable) {
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
      minX = std::min(minX, vertices[i].position.x);
      maxX = std::max(maxX, vertices[i].position.x);
      minY = std::min(minY, vertices[i].position.y);
      maxY = std::max(maxY, vertices[i].position.y);
    }
    const SDL_Rect box = PixelBox(minX, minY, maxX, maxY);
    key_.clear();
    // The leading letter keeps geometry keys apart from the copy keys that DrawQuad builds in the
    // same buffer with 'c'.
    key_.push_back('g');
    AppendBytes(key_, texture ? texture->id() : uint64_t{0});
    AppendBytes(key_, indexCount);
    key_.append(reinterpret_cast<const char*>(indices), sizeof(int) * static_cast<size_t>(indices ? indexCount : 0));
    for (int i = 0; i < count; ++i) {
      SDL_Vertex v = vertices[i];
      // Positions enter the key relative to the whole-pixel box, so only their fraction counts: a
      // corner at 10.25 and one at 57.25 both give 0.25 and can share a bake.
      v.position.x -= static_cast<float>(box.x);
      v.position.y -= static_cast<float>(box.y);
      AppendBytes(key_, v);
    }
    const GeometryDraw draw{renderer_, sdlTexture, vertices, count, indices, indexCount};
    if (baked_->Draw(renderer_, key_, box.x, box.y, box.w, box.h, DrawGeometryShifted, &draw)) return;
  }
  SDL_RenderGeometry(renderer_, sdlTexture, vertices, count, indices, indexCount);
}

RenderContext::RenderContext(SDL_Renderer* renderer, Mat3 worldToPixels, int pixelWidth, int pixelHeight,
                             TextEngine* text)
    : renderer_(renderer), worldToPixels_(worldToPixels), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight),
      sightWidth_(static_cast<float>(pixelWidth)), sightHeight_(static_cast<float>(pixelHeight)), text_(text) {
  SDL_Rect viewport{};
  if (renderer_) SDL_RenderGetViewport(renderer_, &viewport);
  // The sight covers whichever is larger, the given pixel size or the viewport, so that a draw
  // beyond the one but inside the other is not skipped. A null renderer leaves the given size.
  sightWidth_ = std::max(sightWidth_, static_cast<float>(viewport.w));
  sightHeight_ = std::max(sightHeight_, static_cast<float>(viewport.h));
}

Rect RenderContext::SightRect() const {
  float x0 = 0, y0 = 0, x1 = sightWidth_, y1 = sightHeight_;
  if (!clips_.empty()) {
    const Rect& c = clips_.back();
    x0 = std::max(x0, c.x);
    y0 = std::max(y0, c.y);
    x1 = std::min(x1, c.x + c.width);
    y1 = std::min(y1, c.y + c.height);
  }
  // The size can be negative when the clip lies wholly off the screen: a screen 100 wide and a
  // clip from 150 to 170 give x 150 and width -50.
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RenderContext::IsOutOfSight(float minX, float minY, float maxX, float maxY) const {
  const Rect sight = SightRect();
  const float x0 = sight.x, y0 = sight.y, x1 = sight.x + sight.width, y1 = sight.y + sight.height;
  // A pixel of margin: the clip and the copies are rounded to whole pixels.
  constexpr float MARGIN = 1;
  // With a left edge at 0, a box ending at -0.5 is still drawn and one ending at -1.5 is skipped.
  return maxX < x0 - MARGIN || maxY < y0 - MARGIN || minX > x1 + MARGIN || minY > y1 + MARGIN;
}

template <typename Vertex>
bool RenderContext::IsOutOfSight(const std::vector<Vertex>& triangles, const Mat3& localToPixels,
                                 const Texture* texture) {
  PointsBox box;
  for (const Vertex& v : triangles) box.Add(localToPixels.Apply(v.position));
  if (!IsOutOfSight(box.minX, box.minY, box.maxX, box.maxY)) return false;
  // Besides answering, this may start a prefetch, so a call for triangles that are out of sight
  // has a side effect and uses up part of the prefetch limit.
  PrefetchIfNear(texture, box.minX, box.minY, box.maxX, box.maxY);
  return true;
}

void RenderContext::PrefetchIfNear(const Texture* texture, float minX, float minY, float maxX, float maxY) {
  if (!texture || !texture->isDeferred() || prefetches_ >= kPrefetchesPerFrame) return;
  const Rect sight = SightRect();
  const float x0 = sight.x, y0 = sight.y, x1 = sight.x + sight.width, y1 = sight.y + sight.height;
  // Near means within one more sight width or height on either side. With a sight from 0 to 800, a
  // box ending at -700 is fetched ahead and one ending at -900 is not.
  if (maxX < x0 - sight.width || maxY < y0 - sight.height || minX > x1 + sight.width || minY > y1 + sight.height)
    return;
  texture->Prefetch();
  ++prefetches_;
}

void RenderContext::DrawQuad(const Texture* texture, Rect src, const Mat3& localToWorld, Rect rect, Color color,
                             bool snapToPixels) {
  // The group alpha is multiplied in before the test, so a quad in a fully faded group costs
  // nothing more. Negative widths and heights pass, as they mean a mirrored quad.
  color.a *= alpha();
  if (color.a <= 0 || rect.width == 0 || rect.height == 0 || ClipIsEmpty()) return;
  // This runs before the draw is counted or folded, so a quad out of sight changes neither
  // drawCalls_ nor the digest.
  if (const Rect box = PixelBounds(localToWorld, rect); IsOutOfSight(box.x, box.y, box.x + box.width, box.y + box.height)) {
    PrefetchIfNear(texture, box.x, box.y, box.x + box.width, box.y + box.height);
    return;
  }
  const Mat3 m = worldToPixels_ * localToWorld;
  const SDL_Color c = ToSdl(color);
  ++drawCalls_;
  if (digest_) {
    Fold('q', texture, src, m, rect, c, snapToPixels);
    return;
  }
  // Upright quads go through SDL's copy, far faster than triangles in the software renderer
  // (rotated copies are slower still there, so those stay triangles).
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  // The images of the x axis (a, b) and the y axis (c, d) must be at right angles, since a copy
  // cannot show skew. The tolerance scales with sx squared, as the dot product does, so zoom
  // hardly affects the test.
  const bool noSkew = sx > 0 && std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * sx * sx;
  const bool upright = noSkew && std::fabs(m.b) <= 1e-4f * sx;
  if (upright) {
    const float sy = m.Determinant() / sx;  // negative: mirrored (world y up to pixel y down is one mirror)
    const Vec2 centre = m.Apply(rect.Center());
    const float w = std::fabs(rect.width) * sx, h = std::fabs(rect.height) * std::fabs(sy);
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    if (snapToPixels) {
      // Rounds both edges and takes the width from them, so quads sharing an edge still meet. From
      // 10.4 with width 10.2 the edges become 10 and 21, and a neighbour starting at 20.6 also
      // starts at 21.
      const float x0 = std::round(dst.x), y0 = std::round(dst.y);
      dst = {x0, y0, std::round(dst.x + w) - x0, std::round(dst.y + h) - y0};
    }
    // Upright also lets through a negative m.a, which gives 180 degrees. A sprite flipped in x has
    // a = -100 and d = -100, so sy is +100: a vertical flip turned by 180 degrees, which is the
    // horizontal mirror wanted.
    const double angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
    int flip = SDL_FLIP_NONE;
    if (rect.width < 0) flip ^= SDL_FLIP_HORIZONTAL;
    if ((sy > 0) != (rect.height < 0)) flip ^= SDL_FLIP_VERTICAL;  // y up in the world, down in pixels
    if (!texture) {
      // A plain rectangle that is turned or flipped goes on to the triangles below, as the fill
      // takes no angle.
      if (std::fabs(angle) < 1e-3 && flip == SDL_FLIP_NONE) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
      }
    } else {
      // Modulation is state of the texture, shared by all its draws, so it is set before each
      // copy. It must also precede the bake, which renders with it.
      SDL_SetTextureColorMod(texture->sdl(), c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture->sdl(), c.a);
      const SDL_Rect srcRect{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                             static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
      // A source part that rounds to nothing, such as 0.4 pixels wide, falls through to the
      // triangles, whose texture coordinates keep the fraction.
      if (srcRect.w > 0 && srcRect.h > 0) {
        if (flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-3) {
          // A stretched or tinted copy is the costly kind: kept baked when it repeats.
          const bool isPlainCopy = srcRect.w == static_cast<int>(dst.w) && srcRect.h == static_cast<int>(dst.h) &&
                                   c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
          // A plain copy gains nothing from a bake. The size test above drops fractions, so a
          // 64-pixel source drawn 64.7 wide still counts as plain.
          if (baked_ && !isPlainCopy && IsBakeable(texture)) {
            const SDL_Rect box = PixelBox(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
            key_.clear();
            key_.push_back('c');
            AppendBytes(key_, texture->id());
            AppendBytes(key_, srcRect);
            AppendBytes(key_, SDL_FRect{dst.x - static_cast<float>(box.x), dst.y - static_cast<float>(box.y), dst.w, dst.h});
            AppendBytes(key_, c);
            const CopyDraw draw{renderer_, texture->sdl(), srcRect, dst};
            // On false nothing has been drawn for this quad, and the direct copy below does it.
            if (baked_->Draw(renderer_, key_, box.x, box.y, box.w, box.h, DrawCopyShifted, &draw)) return;
          }
          SDL_RenderCopyF(renderer_, texture->sdl(), &srcRect, &dst);
        } else SDL_RenderCopyExF(renderer_, texture->sdl(), &srcRect, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
      }
    }
  }
  // Clockwise on screen from the top left, with y up in the local space; the texture coordinates
  // below follow the same order, with v0 as the top row.
  const Vec2 corners[4] = {{rect.x, rect.y + rect.height}, {rect.x + rect.width, rect.y + rect.height},
                           {rect.x + rect.width, rect.y}, {rect.x, rect.y}};
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture && texture->width() > 0 && texture->height() > 0) {
    u0 = src.x / static_cast<float>(texture->width());
    v0 = src.y / static_cast<float>(texture->height());
    u1 = (src.x + src.width) / static_cast<float>(texture->width());
    v1 = (src.y + src.height) / static_cast<float>(texture->height());
    // The tint travels in the vertices on this path, so the modulation left by an earlier copy is
    // set back to neutral.
    SDL_SetTextureColorMod(texture->sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->sdl(), 255);
  }
  const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = m.Apply(corners[i]);
    v[i] = {{p.x, p.y}, c, uvs[i]};
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  Geometry(texture, v, 4, indices, 6);
}

void RenderContext::DrawTriangles(const Texture* texture, const std::vector<LocalVertex>& triangles,
                                  const Mat3& localToWorld, Color color) {
  color.a *= alpha();
  if (color.a <= 0 || triangles.size() < 3 || ClipIsEmpty()) return;
  const Mat3 m = worldToPixels_ * localToWorld;
  // Tested before the digest, so that triangles out of sight leave it unchanged, as quads do.
  if (IsOutOfSight(triangles, m, texture)) return;
  const SDL_Color c = ToSdl(color);
  if (digest_) {
    Fold('t', texture, m, c);
    // The vertices are folded in their local space; the matrix folded just before accounts for
    // where they land.
    digest_->Add(triangles.data(), triangles.size() * sizeof(LocalVertex));
    ++drawCalls_;
    return;
  }
  if (texture) {
    SDL_SetTextureColorMod(texture->sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->sdl(), 255);
  }
  std::vector<SDL_Vertex> v;
  v.reserve(triangles.size());
  for (const auto& t : triangles) {
    const Vec2 p = m.Apply(t.position);
    v.push_back({{p.x, p.y}, c, {t.uv.x, t.uv.y}});
  }
  // Vertices left over after the last whole triangle are cut off: 8 vertices draw as 6.
  Geometry(texture, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0);
  ++drawCalls_;
}

void RenderContext::DrawColoredTriangles(const Texture* texture, const std::vector<ColoredVertex>& triangles,
                                        const Mat3& localToWorld) {
  if (triangles.size() < 3 || ClipIsEmpty() || alpha() <= 0) return;
  const Mat3 m = worldToPixels_ * localToWorld;
  if (IsOutOfSight(triangles, m, texture)) return;
  // The colours differ by vertex, so the group alpha is folded by itself here and multiplied into
  // each vertex below: 0.5 in a group of 0.5 becomes 0.25, or 64 as a byte.
  const float a = alpha();
  if (digest_) {
    Fold('c', texture, m, a);
    digest_->Add(triangles.data(), triangles.size() * sizeof(ColoredVertex));
    ++drawCalls_;
    return;
  }
  if (texture) {
    SDL_SetTextureColorMod(texture->sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->sdl(), 255);
  }
  std::vector<SDL_Vertex> v;
  v.reserve(triangles.size());
  for (const auto& t : triangles) {
    const Vec2 p = m.Apply(t.position);
    v.push_back({{p.x, p.y}, ToSdl(t.color.WithAlpha(t.color.a * a)), {t.uv.x, t.uv.y}});
  }
  Geometry(texture, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0);
  ++drawCalls_;
}

void RenderContext::PushAlpha(float a, bool ignoreParents) {
  a = std::clamp(a, 0.0f, 1.0f);
  // The entry already holds the product with the enclosing groups: 0.5 inside 0.5 is stored as
  // 0.25. With ignoreParents it starts afresh from a.
  alphas_.push_back(ignoreParents ? a : alpha() * a);
}

void RenderContext::PopAlpha() {
  if (!alphas_.empty()) alphas_.pop_back();
}

void RenderContext::DrawSprite(const Sprite& sprite, const Mat3& localToWorld, Rect rect, Color color, bool flipX,
                               bool flipY) {
  if (!flipX && !flipY) {
    DrawQuad(sprite.texture.get(), sprite.rect, localToWorld, rect, color);
    return;
  }
  // A flip mirrors the local rectangle about its centre.
  const Vec2 c = rect.Center();
  // The mirror maps x to 2 * c.x - x. For a rectangle from 2 to 6 the centre is 4, so 2 goes to 6
  // and 6 to 2, and the rectangle covers the same place. It stands to the right in the product
  // because it acts in local space first.
  const Mat3 mirror{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, flipX ? 2 * c.x : 0.0f, flipY ? 2 * c.y : 0.0f};
  DrawQuad(sprite.texture.get(), sprite.rect, localToWorld * mirror, rect, color);
}

void RenderContext::DrawSliced(const Sprite& sprite, const Mat3& localToWorld, Rect rect, float unitsPerPixel,
                               Color color) {
  const SpriteBorder& b = sprite.border;
  if (b.IsZero()) {
    DrawSprite(sprite, localToWorld, rect, color);
    return;
  }
  // Borders shrink together when the rectangle is smaller than both of them.
  float l = b.left * unitsPerPixel, r = b.right * unitsPerPixel;
  float bo = b.bottom * unitsPerPixel, t = b.top * unitsPerPixel;
  // Both borders shrink by one factor, which keeps their proportion. Borders of 20 and 40 in a
  // width of 30 give k = 0.5, hence 10 and 20, and the middle column vanishes. The source columns
  // stay whole, so the corners are squeezed, not cropped.
  if (l + r > rect.width && l + r > 0) { const float k = rect.width / (l + r); l *= k; r *= k; }
  if (bo + t > rect.height && bo + t > 0) { const float k = rect.height / (bo + t); bo *= k; t *= k; }
  const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bo, rect.y + rect.height - t, rect.y + rect.height};  // up
  const Rect& s = sprite.rect;
  const float us[4] = {s.x, s.x + b.left, s.x + s.width - b.right, s.x + s.width};
  // Runs from the bottom row to the top, against the texture's direction, so that vs[j] belongs to
  // ys[j].
  const float vs[4] = {s.y + s.height, s.y + s.height - b.bottom, s.y + b.top, s.y};  // texture rows, down
  // One mesh: pieces drawn apart are each rounded to pixels on their own, and two neighbours
  // rounded apart leave a seam between them.
  const Texture* texture = sprite.texture.get();
  // A size of 1 avoids dividing by zero when there is no texture or it has no size.
  const float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1;
  const float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1;
  std::vector<LocalVertex> triangles;
  triangles.reserve(9 * 6);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips parts without area on the screen or in the texture, such as the middle column of a
      // shrunken sprite or a side with no border.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || us[i + 1] <= us[i] || vs[j] <= vs[j + 1]) continue;
      const LocalVertex bl{{xs[i], ys[j]}, {us[i] / tw, vs[j] / th}};
      const LocalVertex br{{xs[i + 1], ys[j]}, {us[i + 1] / tw, vs[j] / th}};
      const LocalVertex tr{{xs[i + 1], ys[j + 1]}, {us[i + 1] / tw, vs[j + 1] / th}};
      const LocalVertex tl{{xs[i], ys[j + 1]}, {us[i] / tw, vs[j + 1] / th}};
      triangles.insert(triangles.end(), {bl, br, tr, bl, tr, tl});
    }
  DrawTriangles(texture, triangles, localToWorld, color);
}

float RenderContext::PixelsPerUnit(const Mat3& localToWorld) const {
  const Mat3 m = worldToPixels_ * localToWorld;
  // The square root of the area scale, so unequal axes give their geometric mean: 100 by 25 gives
  // 50. The absolute value is needed because the flip from y up to y down makes the determinant
  // negative.
  return std::sqrt(std::fabs(m.Determinant()));
}

Rect RenderContext::PixelBounds(const Mat3& localToWorld, Rect rect) const {
  const Mat3 m = worldToPixels_ * localToWorld;
  const Vec2 corners[4] = {{rect.x, rect.y}, {rect.x + rect.width, rect.y}, {rect.x + rect.width, rect.y + rect.height},
                           {rect.x, rect.y + rect.height}};
  PointsBox box;
  // All four corners are needed, as a rotation can make any of them the extreme; a negative width
  // or height also comes out as a positive box.
  for (const Vec2& c : corners) box.Add(m.Apply(c));
  return {box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY};
}

void RenderContext::PushClip(Rect r) {
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    const float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
    const float x1 = std::min(o.x + o.width, r.x + r.width), y1 = std::min(o.y + o.height, r.y + r.height);
    // A nested clip can only narrow the one around it: 0 to 100 and 80 to 150 leave 80 to 100.
    // Clips that do not meet get size 0, and are still pushed so that the matching pop removes the
    // right entry.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  ApplyClip();
}

void RenderContext::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

bool RenderContext::ClipIsEmpty() const {
  // Half a pixel is the limit because ApplyClip widens any clip to at least one pixel; the draw
  // methods ask here first, so nothing shows through an empty clip.
  return !clips_.empty() && (clips_.back().width < 0.5f || clips_.back().height < 0.5f);
}

void RenderContext::ApplyClip() {
  if (digest_) return;  // the clip is folded into each draw
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& r = clips_.back();
  // Edges are rounded, not the size, so that clips sharing an edge meet on the same pixel.
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
  SDL_Rect clip{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &clip);
}

}  // namespace Tessarine::Platform
