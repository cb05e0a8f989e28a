#pragma once
// Software drawing keeps its costly per-pixel work (stretching, tinting, triangles) to one go:
// a draw seen again with the same look is rendered once into a small texture of its own and
// then copied, unscaled, frame after frame. The look is everything but the whole-pixel position:
// the texture, its part, size, colour and the fraction of a pixel where it starts, so that
// identical tiles side by side share one texture and a moved one keeps it. A draw is baked
// only on its second sight, so what changes every frame (a tween, a fade) and single pictures
// are drawn as before. Used only on the software renderer, where it pays.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Tessarine::Platform {

class BakedDraws {
 public:
  BakedDraws() = default;
  ~BakedDraws();
  BakedDraws(const BakedDraws&) = delete;
  BakedDraws& operator=(const BakedDraws&) = delete;

  // A frame begins; bakes unused for a while are let go at its end.
  void BeginFrame();
  void EndFrame();
  // Lets every bake go.
  void Clear();

  // Draws what key describes over the pixel box x, y, width × height from its bake, baking it
  // first when it was seen before; false when the caller must draw it itself. draw(context, dx,
  // dy) renders it shifted by (dx, dy) into the current target.
  using DrawFn = void (*)(const void* context, float dx, float dy);
  bool Draw(SDL_Renderer* renderer, std::string_view key, int x, int y, int width, int height, DrawFn draw,
            const void* context);

  size_t bakedCount() const;
  int64_t bakedPixels() const { return bakedPixels_; }

  // Largest box baked (a full phone-sized screen: a scaled wallpaper is the costliest draw
  // of a frame), and the pixels all bakes may hold (a few full screens at most).
  static constexpr int64_t kMaxBoxPixels = 1024 * 1024;
  static constexpr int64_t kMaxPixels = 4 * 1024 * 1024;
  // Frames a bake outlives its last use.
  static constexpr uint64_t kKeepFrames = 120;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int64_t pixels = 0;
    uint64_t lastFrame = 0;
  };
  // Looked up by the caller's view: a key is copied only when it is first seen.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries_;
  uint64_t frame_ = 0;
  int64_t bakedPixels_ = 0;
};

}  // namespace Tessarine::Platform
