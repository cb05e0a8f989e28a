/*
 * Keeps textures of repeated draws by key, within a pixel budget. Draw notes a key at first sight,
 * bakes it at a later one and copies the texture from then on. BeginFrame advances the counter
 * that Draw stamps on entries and EndFrame compares to drop stale ones.
 */
#include "platform/render/BakedDraws.h"

#include <SDL.h>

namespace Tessarine::Platform {

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
BakedDraws::~BakedDraws() { Clear(); }

void BakedDraws::Clear() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  entries_.clear();
  bakedPixels_ = 0;
}

void BakedDraws::BeginFrame() { ++frame_; }

void BakedDraws::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last drawn in frame 10 survives frame 130 and goes at the end of 131. Keys without
    // a texture expire the same way, with 0 pixels to give back.
    if (it->second.lastFrame + kKeepFrames < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      bakedPixels_ -= it->second.pixels;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

size_t BakedDraws::bakedCount() const {
  size_t n = 0;
  for (const auto& [key, entry] : entries_) n += entry.texture != nullptr;
  return n;
}

bool BakedDraws::Draw(SDL_Renderer* renderer, std::string_view key, int x, int y, int width, int height, DrawFn draw,
                      const void* context) {
  const int64_t pixels = int64_t{width} * height;
  if (width <= 0 || height <= 0 || pixels > kMaxBoxPixels) return false;
  auto it = entries_.find(key);
  const bool wasSeen = it != entries_.end();
  if (!wasSeen) it = entries_.emplace(std::string(key), Entry{}).first;
  Entry& entry = it->second;
  entry.lastFrame = frame_;
  if (!entry.texture) {
    // A second draw within the same frame counts as seen. A key turned away by the budget keeps
    // its entry and is tried again at its next draw.
    if (!wasSeen || bakedPixels_ + pixels > kMaxPixels) return false;
    SDL_Texture* baked = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!baked) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, baked) != 0) {
      SDL_DestroyTexture(baked);
      return false;
    }
    // Drawn as a plain copy over transparent pixels, then blended where it lands: the same
    // result as blending it there directly.
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &drawBlend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // The shift moves the box's corner to the texture's origin: a box at (40, 20) is drawn with
    // (-40, -20).
    draw(context, static_cast<float>(-x), static_cast<float>(-y));
    SDL_SetRenderDrawBlendMode(renderer, drawBlend);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(baked, SDL_BLENDMODE_BLEND);
    entry.texture = baked;
    entry.pixels = pixels;
    bakedPixels_ += pixels;
  }
  const SDL_Rect box{x, y, width, height};
  SDL_RenderCopy(renderer, entry.texture, nullptr, &box);
  return true;
}

}  // namespace Tessarine::Platform
