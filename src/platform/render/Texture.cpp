#include "platform/render/Texture.h"

#include <SDL.h>

#include <atomic>

namespace Tessarine::Platform {

namespace {
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height), id_(NextTextureId()) {
  if (!texture_) return;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  int access = SDL_TEXTUREACCESS_STATIC;
  isStatic_ = SDL_QueryTexture(texture_, nullptr, &access, nullptr, nullptr) == 0 && access == SDL_TEXTUREACCESS_STATIC;
}

Texture::~Texture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_shared<Texture>(t, surface->w, surface->h);
}

std::shared_ptr<Texture> Texture::FromRgba(SDL_Renderer* renderer, const void* rgba, int width, int height) {
  if (!renderer || !rgba || width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(rgba), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto t = FromSurface(renderer, s);
  SDL_FreeSurface(s);
  return t;
}

}  // namespace Tessarine::Platform
