/*
 * Wraps SDL textures in shared objects, made either at once from a surface or pixel bytes, or
 * deferred with a function that decodes them later. A deferred texture has its size, id and decode
 * function but no SDL texture until sdl() calls Realise. Prefetch can run the decode earlier on a
 * worker, which passes its surface back through a mutex-guarded block shared with the texture. The
 * upload itself stays in Realise, on the thread that draws.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <string>
#include <utility>

#include "platform/motion/BackgroundWork.h"

#include "platform/system/Log.h"

namespace Tessarine::Platform {

namespace {
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height), id_(NextTextureId()) {
  // A null handle is the normal start of a deferred texture; Realise sets the blend mode once
  // there is something to set it on.
  if (!texture_) return;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  int access = SDL_TEXTUREACCESS_STATIC;
  // A failed query leaves isStatic_ false, so the pixels count as changeable.
  isStatic_ = SDL_QueryTexture(texture_, nullptr, &access, nullptr, nullptr) == 0 && access == SDL_TEXTUREACCESS_STATIC;
}

// The lock decides who frees a prefetched surface that was never drawn: if the worker has
// finished, it is freed here, otherwise isAbandoned tells the worker to free it. After Realise has
// taken the surface, prefetched_ is empty and that part is skipped.
Texture::~Texture() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (prefetched_) {
    std::lock_guard lock(prefetched_->mutex);
    if (prefetched_->isDone) SDL_FreeSurface(prefetched_->surface);
    else prefetched_->isAbandoned = true;
  }
}

namespace {
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* t = Upload(renderer, surface);
  if (!t) return nullptr;
  return std::make_shared<Texture>(t, surface->w, surface->h);
}

std::shared_ptr<Texture> Texture::Deferred(SDL_Renderer* renderer, int width, int height,
                                           std::function<SDL_Surface*()> decode, std::weak_ptr<BackgroundWork> worker) {
  if (!renderer || !decode || width <= 0 || height <= 0) return nullptr;
  auto texture = std::make_shared<Texture>(nullptr, width, height);
  texture->renderer_ = renderer;
  texture->decode_ = std::move(decode);
  texture->worker_ = std::move(worker);
  texture->isStatic_ = true;  // an uploaded picture, as FromSurface makes
  return texture;
}

// decode_ stays set, so the texture still counts as deferred and sdl() still goes through Realise,
// which collects the result.
void Texture::Prefetch() const {
  if (!decode_ || prefetched_) return;
  const std::shared_ptr<BackgroundWork> worker = worker_.lock();
  if (!worker || worker->runsInline()) return;
  prefetched_ = std::make_shared<Prefetched>();
  // The task captures a copy of the decode function and a share of the block, not the texture,
  // which may therefore be destroyed while the decode runs.
  worker->Run([decode = decode_, prefetched = prefetched_] {
    SDL_Surface* surface = decode();
    std::lock_guard lock(prefetched->mutex);
    if (prefetched->isAbandoned) {
      SDL_FreeSurface(surface);
      return;
    }
    prefetched->surface = surface;
    prefetched->isDone = true;
    prefetched->done.notify_all();
  });
}

void Texture::Realise() const {
  // Emptying decode_ first makes this a single attempt: after a failure sdl() returns nullptr
  // without decoding again.
  const auto decode = std::move(decode_);
  decode_ = nullptr;
  SDL_Surface* surface = nullptr;  // the decode tells of its own failure
  if (prefetched_) {
    // Drawn before the worker is through: the wait is no longer than decoding here would be.
    std::unique_lock lock(prefetched_->mutex);
    prefetched_->done.wait(lock, [&] { return prefetched_->isDone; });
    // Taking the surface out leaves this function as its only owner; a null one means the decode
    // failed.
    surface = std::exchange(prefetched_->surface, nullptr);
    lock.unlock();
    prefetched_.reset();
  } else {
    surface = decode();
  }
  if (!surface) return;
  // Callers have already been given the stated width and height, so a surface of another size is
  // refused and logged below.
  if (surface->w == width_ && surface->h == height_) texture_ = Upload(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  else Log::Error("A picture of " + std::to_string(width_) + "x" + std::to_string(height_) +
                  " could not be uploaded when first drawn");
}

std::shared_ptr<Texture> Texture::FromRgba(SDL_Renderer* renderer, const void* rgba, int width, int height) {
  if (!renderer || !rgba || width <= 0 || height <= 0) return nullptr;
  // The surface borrows the caller's pixels with rows of width * 4 bytes; freeing it leaves them
  // alone, and they need to last only until this call returns.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(rgba), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto t = FromSurface(renderer, s);
  SDL_FreeSurface(s);
  return t;
}

}  // namespace Tessarine::Platform
