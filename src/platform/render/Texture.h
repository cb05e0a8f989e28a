#pragma once
// A picture uploaded to the renderer. Shared by the sprites that show it; freed with the last one.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace Tessarine::Platform {

class BackgroundWork;

class Texture {
 public:
  // Takes ownership of an SDL texture.
  Texture(SDL_Texture* texture, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Uploads a surface (any format) to the renderer; nullptr when the renderer refuses it.
  static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
  // Uploads tightly packed RGBA bytes (R first), width × height × 4 of them.
  static std::shared_ptr<Texture> FromRgba(SDL_Renderer* renderer, const void* rgba, int width, int height);
  // A picture of a known size decoded and uploaded only when first used: most pictures a scene
  // is built with are never on screen, and decoded they hold far more memory than as a file.
  // With a worker, Prefetch can decode it there ahead of its first draw.
  static std::shared_ptr<Texture> Deferred(SDL_Renderer* renderer, int width, int height,
                                           std::function<SDL_Surface*()> decode,
                                           std::weak_ptr<BackgroundWork> worker = {});
  // Starts decoding a deferred picture on its worker, so that its first draw only uploads it;
  // nothing for a picture decoded already, on its way or without a worker.
  void Prefetch() const;
  // Whether the pixels still wait to be decoded or uploaded.
  bool isDeferred() const { return static_cast<bool>(decode_); }

  // The SDL texture, decoded now if it was deferred (nullptr if that failed).
  SDL_Texture* sdl() const {
    if (decode_) Realise();
    return texture_;
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // A number no other texture of this run has, and whether the pixels never change after
  // upload (a render target's do), so drawings of it can be kept.
  uint64_t id() const { return id_; }
  bool isStatic() const { return isStatic_; }
  // Counts the times a render target's pixels were drawn anew (0 for a picture).
  uint64_t version() const { return version_; }
  void MarkRedrawn() { ++version_; }

 private:
  void Realise() const;
  // A decode running on the worker: the surface it made, taken by the first draw (or freed by the
  // worker when the texture went first).
  struct Prefetched {
    std::mutex mutex;
    std::condition_variable done;
    SDL_Surface* surface = nullptr;
    bool isDone = false;
    bool isAbandoned = false;
  };
  mutable SDL_Texture* texture_;
  std::weak_ptr<BackgroundWork> worker_;
  mutable std::shared_ptr<Prefetched> prefetched_;
  SDL_Renderer* renderer_ = nullptr;
  mutable std::function<SDL_Surface*()> decode_;
  int width_;
  int height_;
  uint64_t id_;
  uint64_t version_ = 0;
  bool isStatic_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace Tessarine::Platform
