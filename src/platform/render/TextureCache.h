#pragma once
// Pictures by address (a path under assets/), decoded by SDL_image off the main thread and
// uploaded once a frame, kept until released. A missing or broken file is an error naming it.
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/motion/BackgroundWork.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Tessarine::Platform {

class AssetStore;

// The handle of one picture load; poll it each frame.
class TextureLoad {
 public:
  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && texture_ != nullptr; }
  const std::string& address() const { return address_; }
  const std::string& error() const { return error_; }
  TexturePtr texture() const { return texture_; }
  // A sprite of the whole picture.
  SpritePtr sprite(float pixelsPerUnit = 100) const { return Sprite::Create(texture_, pixelsPerUnit); }

 private:
  friend class TextureCache;
  std::string address_, error_;
  TexturePtr texture_;
  bool done_ = false;
};

class TextureCache {
 public:
  // With synchronous, pictures decode inside LoadAsync and are done at the next Update
  // (headless runs).
  TextureCache(AssetStore& assets, SDL_Renderer* renderer, bool synchronous = false);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Starts loading a picture (or hands back the cached one, done at once).
  std::shared_ptr<TextureLoad> LoadAsync(const std::string& address);
  // Starts decoding a picture from its encoded bytes (a download) as LoadAsync does a file: off
  // the main thread, uploaded at an Update, not cached. prepare, when given, changes the decoded
  // pixels on the decoding thread (RGBA, R first, rows packed).
  std::shared_ptr<TextureLoad> DecodeAsync(std::string bytes,
                                           std::function<void(uint8_t* rgba, int width, int height)> prepare = {});
  // Loads at once on the calling thread (tests, tools, small built-in pictures).
  TexturePtr LoadNow(const std::string& address, std::string& error);
  // The cached picture of an address, if loaded.
  TexturePtr Get(const std::string& address) const;
  // Drops the cache's hold on a picture; it is freed once no sprite shows it.
  void Release(const std::string& address);
  // Uploads decoded RGBA bytes (e.g. a WebP wallpaper decoded by the caller).
  TexturePtr FromRgba(const void* rgba, int width, int height);
  // A picture of width × height RGBA pixels made only when first drawn, as FromRgba would make
  // it then: decode fills the rows (R first, width × 4 bytes a row) and answers false if it cannot.
  TexturePtr DeferredRgba(int width, int height, std::function<bool(uint8_t* rgba)> decode);
  // A small white picture, for plain coloured rectangles.
  TexturePtr White();

  // Finishes the loads whose decoding is done (main thread, once a frame).
  void Update();
  size_t cachedCount() const { return cache_.size(); }
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    std::shared_ptr<TextureLoad> load;
    std::future<SDL_Surface*> surface;
    std::shared_ptr<std::string> error;
    bool isCached = true;  // kept under its address once uploaded
  };
  SDL_Surface* Decode(const std::string& address, std::string& error) const;
  // Runs decode on the worker (at once on a synchronous cache) for a load finished at an Update.
  std::shared_ptr<TextureLoad> Start(std::shared_ptr<TextureLoad> load, bool isCached,
                                     std::function<SDL_Surface*(std::string& error)> decode);
  void Finish(Pending& p);

  AssetStore& assets_;
  SDL_Renderer* renderer_;
  std::map<std::string, TexturePtr> cache_;
  std::vector<Pending> pending_;
  TexturePtr white_;
  BackgroundWork work_;
  // Decodes pictures about to show ahead of their first draw (none on a synchronous cache).
  std::shared_ptr<BackgroundWork> prefetch_;
};

}  // namespace Tessarine::Platform
