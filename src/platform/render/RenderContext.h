#pragma once
// What a drawable gets while a frame is drawn: the SDL renderer, the world-to-pixel matrix of
// the camera, the clip stack of masks and a few drawing helpers in local coordinates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace Tessarine::Platform {

class TextEngine;
class BakedDraws;

// What a frame would look like, folded into one number: every draw's texture (and the contents
// version of one drawn into), placement, colour and clip. Two frames with the same digest put the
// same pixels on screen, so a window can keep what it shows instead of drawing it again.
class FrameDigest {
 public:
  void Add(const void* bytes, size_t count);
  template <typename T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;  // FNV-1a's offset basis
};

// A point of a textured triangle: local position, texture coordinate in [0, 1].
struct LocalVertex {
  Vec2 position;
  Vec2 uv;
};

class RenderContext {
 public:
  RenderContext(SDL_Renderer* renderer, Mat3 worldToPixels, int pixelWidth, int pixelHeight, TextEngine* text);

  SDL_Renderer* sdl() const { return renderer_; }
  TextEngine* textEngine() const { return text_; }
  // World to SDL pixels (origin top-left, y down).
  const Mat3& worldToPixels() const { return worldToPixels_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  // Draws the part src (texture pixels, top-left origin) of a texture over the local rectangle
  // rect (y up), placed by localToWorld; a null texture fills the rectangle with the colour.
  // With snapToPixels an upright quad's edges fall on whole pixels, so that quads side by side
  // meet without a gap.
  void DrawQuad(const Texture* texture, Rect src, const Mat3& localToWorld, Rect rect, Color color,
                bool snapToPixels = false);
  // Draws textured triangles given in local space (three vertices per triangle).
  void DrawTriangles(const Texture* texture, const std::vector<LocalVertex>& triangles, const Mat3& localToWorld,
                     Color color);
  // Draws a whole sprite region over a local rectangle (stretched).
  void DrawSprite(const Sprite& sprite, const Mat3& localToWorld, Rect rect, Color color, bool flipX = false,
                  bool flipY = false);
  // Draws a sprite nine-sliced over a local rectangle: the borders keep their size, at
  // unitsPerPixel local units per sprite pixel, and the middle stretches.
  void DrawSliced(const Sprite& sprite, const Mat3& localToWorld, Rect rect, float unitsPerPixel, Color color);
  // Pixels per local unit under a local-to-world matrix (for choosing a text resolution).
  float PixelsPerUnit(const Mat3& localToWorld) const;
  // The screen-aligned pixel box (SDL coordinates) of a local rectangle.
  Rect PixelBounds(const Mat3& localToWorld, Rect rect) const;

  // Masks: the drawing is clipped to the intersection of every pushed pixel rectangle.
  void PushClip(Rect pixelRect);
  void PopClip();
  bool ClipIsEmpty() const;

  // Canvas groups: everything drawn is faded by the product of every pushed alpha.
  // With ignoreParents the alpha replaces the product of those pushed before.
  void PushAlpha(float alpha, bool ignoreParents = false);
  void PopAlpha();
  float alpha() const { return alphas_.empty() ? 1.0f : alphas_.back(); }

  // Draws triangles whose corners carry their own colours (lines, particles).
  struct ColoredVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
  };
  void DrawColoredTriangles(const Texture* texture, const std::vector<ColoredVertex>& triangles, const Mat3& localToWorld);

  // Number of draw calls issued so far (tests and benchmarks).
  int drawCalls() const { return drawCalls_; }

  // Keeps repeated costly draws as textures (software drawing; nullptr: none).
  void UseBakedDraws(BakedDraws* baked) { baked_ = baked; }
  // Folds every draw into a digest instead of drawing it (nullptr: draw).
  void UseDigest(FrameDigest* digest) { digest_ = digest; }

 private:
  void ApplyClip();
  // The pixels that can be seen: the target's, within the clip in force.
  Rect SightRect() const;
  // Whether a pixel box lies wholly outside the target or the clip: a draw there changes no
  // pixel, and skipping it leaves a picture never on screen undecoded.
  bool IsOutOfSight(float minX, float minY, float maxX, float maxY) const;
  template <typename Vertex>
  bool IsOutOfSight(const std::vector<Vertex>& triangles, const Mat3& localToPixels, const Texture* texture);
  // A picture drawn out of sight but within a sight's width or height of it is about to show:
  // it starts decoding on a worker (a few a frame, so that a screen of them does not start a
  // thread each at once).
  void PrefetchIfNear(const Texture* texture, float minX, float minY, float maxX, float maxY);
  static constexpr int kPrefetchesPerFrame = 4;
  int prefetches_ = 0;
  // SDL_RenderGeometry over pixel-space vertices, through the bakes when they may serve.
  void Geometry(const Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
  // Adds a draw to the digest: its kind, texture, the clip in force and its own values.
  template <typename... Values>
  void Fold(char kind, const Texture* texture, const Values&... values);
  BakedDraws* baked_ = nullptr;
  FrameDigest* digest_ = nullptr;
  std::string key_;  // the look of the draw being looked up, reused
  SDL_Renderer* renderer_;
  Mat3 worldToPixels_;
  int pixelWidth_, pixelHeight_;
  float sightWidth_, sightHeight_;  // of the target drawn into
  TextEngine* text_;
  std::vector<Rect> clips_;
  std::vector<float> alphas_;
  int drawCalls_ = 0;
};

}  // namespace Tessarine::Platform
