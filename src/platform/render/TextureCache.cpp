/*
 * Turns addresses, encoded bytes and raw pixels into textures. Asynchronous loads go through
 * Start, which queues a future and runs the decode on work_; Update later passes finished ones to
 * Finish, which uploads them and completes their handles. LoadNow instead returns a deferred
 * texture when the file's header gives its size, and decodes at once otherwise. Textures loaded by
 * address share one map, while downloads and raw pixels stay out of it. Only decoding leaves the
 * calling thread; the map and the pending list have no lock, so the methods that use them belong
 * on one thread.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <webp/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>

#include "platform/system/AssetStore.h"
#include "platform/system/Log.h"

namespace Tessarine::Platform {

namespace {

// Bytes 00 00 01 2C give 1 * 256 + 44 = 300. Widening each byte before the shift keeps a high top
// byte out of the sign bit of an int.
uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The size a PNG or WebP file states before its pixels, without decoding them.
bool ReadPictureSize(const std::string& bytes, int& width, int& height) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 24 bytes are the 8-byte signature, the chunk's length and type (4 each), then width at 16
  // and height at 20.
  if (bytes.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), data) && bytes.compare(12, 4, "IHDR") == 0) {
    const uint32_t w = BigEndian32(data + 16), h = BigEndian32(data + 20);
    // Sizes are kept as int, so zero or anything above INT32_MAX is refused before the casts.
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0 &&
         WebPGetInfo(data, bytes.size(), &width, &height) && width > 0 && height > 0;
}

SDL_Surface* DecodeBytes(const std::string& bytes) {
  // SDL reads straight from the string without copying it, so bytes must outlive the call. The 1
  // passed to IMG_Load_RW closes rw whether or not the decode succeeds.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

// Encoded bytes as RGBA pixels with their rows packed, changed by prepare; nullptr (and why) when
// they are no picture SDL_image reads.
SDL_Surface* DecodeRgba(const std::string& bytes, const std::function<void(uint8_t*, int, int)>& prepare,
                        std::string& error) {
  SDL_Surface* loaded = DecodeBytes(bytes);
  if (!loaded) {
    error = std::string("A downloaded picture could not be decoded (") + IMG_GetError() + ")";
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  // prepare receives no pitch, so it may only see rows without padding: a picture 300 wide must
  // have a pitch of exactly 1200.
  if (rgba && rgba->pitch == rgba->w * 4 && SDL_LockSurface(rgba) == 0) {
    if (prepare) prepare(static_cast<uint8_t*>(rgba->pixels), rgba->w, rgba->h);
    SDL_UnlockSurface(rgba);
    return rgba;
  }
  if (rgba) SDL_FreeSurface(rgba);
  error = "A downloaded picture could not be converted to RGBA";
  return nullptr;
}

}  // namespace

// A synchronous cache has no prefetch_, so its deferred textures hold an empty worker and Prefetch
// does nothing for them.
TextureCache::TextureCache(AssetStore& assets, SDL_Renderer* renderer, bool synchronous)
    : assets_(assets), renderer_(renderer), work_(synchronous),
      prefetch_(synchronous ? nullptr : std::make_shared<BackgroundWork>()) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
}

TextureCache::~TextureCache() {
  work_.Wait();  // no decoding may outlive SDL_image
  if (prefetch_) prefetch_->Wait();
  // Surfaces decoded but never passed to Finish still belong to their futures and are freed here.
  for (auto& p : pending_)
    if (SDL_Surface* s = p.surface.get()) SDL_FreeSurface(s);
  cache_.clear();
  white_.reset();
  IMG_Quit();
}

// Runs on the worker for LoadAsync and on the caller's thread for LoadNow, so it touches neither
// the map nor the renderer. Each failure returns nullptr with error filled in.
SDL_Surface* TextureCache::Decode(const std::string& address, std::string& error) const {
  if (assets_.Resolve(address).empty()) {
    error = "Picture address outside the assets folder: " + address;
    return nullptr;
  }
  const auto load = assets_.LoadNow(address);  // safe on the decoding thread
  if (!load->Succeeded()) {
    error = "Picture not found: " + address;
    return nullptr;
  }
  SDL_Surface* s = DecodeBytes(load->Bytes());
  if (!s) error = "Picture could not be decoded: " + address + " (" + IMG_GetError() + ")";
  return s;
}

void TextureCache::Finish(Pending& p) {
  // get() empties the future, so a Pending can be finished only once. The decode wrote its error
  // text before the promise was set, which makes reading *p.error below free of a race.
  SDL_Surface* s = p.surface.get();
  if (s) {
    p.load->texture_ = Texture::FromSurface(renderer_, s);
    SDL_FreeSurface(s);
    // Only an uploaded picture enters the map; after a failure, a later LoadAsync of the address
    // tries again.
    if (!p.load->texture_) p.load->error_ = "Picture could not be uploaded: " + p.load->address_;
    else if (p.isCached) cache_[p.load->address_] = p.load->texture_;
  } else {
    p.load->error_ = *p.error;
  }
  p.load->done_ = true;
}

std::shared_ptr<TextureLoad> TextureCache::LoadAsync(const std::string& address) {
  // A second request for an address still in flight shares the first handle, so the file is
  // decoded once. The isCached test leaves out downloads, which all carry the same label instead
  // of an address.
  for (auto& p : pending_)
    if (p.isCached && p.load->address_ == address) return p.load;
  auto load = std::make_shared<TextureLoad>();
  load->address_ = address;
  if (auto it = cache_.find(address); it != cache_.end()) {
    load->texture_ = it->second;
    load->done_ = true;
    return load;
  }
  return Start(load, true, [this, address](std::string& error) { return Decode(address, error); });
}

std::shared_ptr<TextureLoad> TextureCache::DecodeAsync(std::string bytes,
                                                       std::function<void(uint8_t* rgba, int width, int height)> prepare) {
  auto load = std::make_shared<TextureLoad>();
  load->address_ = "a downloaded picture";
  return Start(load, false, [bytes = std::move(bytes), prepare = std::move(prepare)](std::string& error) {
    return DecodeRgba(bytes, prepare, error);
  });
}

std::shared_ptr<TextureLoad> TextureCache::Start(std::shared_ptr<TextureLoad> load, bool isCached,
                                                 std::function<SDL_Surface*(std::string& error)> decode) {
  // The task and the Pending entry share the error string. The promise is shared because it cannot
  // be copied, and a lambda holding it directly could not be either.
  auto error = std::make_shared<std::string>();
  auto decoded = std::make_shared<std::promise<SDL_Surface*>>();
  // Queued before Run, since a synchronous cache decodes inside that call; even then the load is
  // not done until Update.
  pending_.push_back({load, decoded->get_future(), error, isCached});
  work_.Run([decode = std::move(decode), error, decoded] { decoded->set_value(decode(*error)); });
  return load;
}

TexturePtr TextureCache::LoadNow(const std::string& address, std::string& error) {
  if (auto it = cache_.find(address); it != cache_.end()) return it->second;
  // A picture whose size its header states is decoded when first drawn; only its file is kept
  // until then.
  if (!assets_.Resolve(address).empty()) {
    const auto file = assets_.LoadNow(address);
    int width = 0, height = 0;
    if (file->Succeeded() && ReadPictureSize(file->Bytes(), width, height)) {
      // Prefetch copies the decode function, so the file's bytes sit behind a shared pointer and
      // every copy uses the same buffer.
      auto bytes = std::make_shared<const std::string>(file->Bytes());
      // From here on a decode failure can only be logged: the caller already has its texture and
      // error stays untouched.
      TexturePtr t = Texture::Deferred(renderer_, width, height, [bytes, address] {
        SDL_Surface* s = DecodeBytes(*bytes);
        if (!s) Log::Error("Picture could not be decoded: " + address + " (" + IMG_GetError() + ")");
        return s;
      }, prefetch_);
      if (t) {
        cache_[address] = t;
        return t;
      }
    }
  }
  // Reached for formats whose header is not read here, such as JPEG, and for files that failed to
  // load; Decode then supplies the error text.
  SDL_Surface* s = Decode(address, error);
  if (!s) return nullptr;
  TexturePtr t = Texture::FromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!t) {
    error = "Picture could not be uploaded: " + address;
    return nullptr;
  }
  cache_[address] = t;
  return t;
}

TexturePtr TextureCache::Get(const std::string& address) const {
  auto it = cache_.find(address);
  return it == cache_.end() ? nullptr : it->second;
}

// A load still pending is not cancelled, and enters the map when it finishes. Releasing an unknown
// address does nothing.
void TextureCache::Release(const std::string& address) { cache_.erase(address); }

TexturePtr TextureCache::FromRgba(const void* rgba, int width, int height) {
  return Texture::FromRgba(renderer_, rgba, width, height);
}

TexturePtr TextureCache::DeferredRgba(int width, int height, std::function<bool(uint8_t* rgba)> decode) {
  if (!decode) return nullptr;
  // decode may run on the prefetch worker or on the drawing thread, so whatever it captures must
  // be usable from both and last until then.
  return Texture::Deferred(renderer_, width, height, [width, height, decode = std::move(decode)]() -> SDL_Surface* {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // decode is told no pitch either, so a surface with padded rows is given up, as is one that
    // decode answers false for.
    if (s && s->pitch == width * 4 && decode(static_cast<uint8_t*>(s->pixels))) return s;
    if (s) SDL_FreeSurface(s);
    Log::Error("A picture of " + std::to_string(width) + "x" + std::to_string(height) + " could not be decoded");
    return nullptr;
  }, prefetch_);
}

TexturePtr TextureCache::White() {
  if (!white_) {
    // 4 x 4 pixels make 16 values; with every byte 0xFF, byte order does not matter.
    const std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    white_ = FromRgba(pixels.data(), 4, 4);
  }
  return white_;
}

void TextureCache::Update() {
  // The index moves only past loads still decoding, because erase shifts the next one into place.
  // With A and C ready and B not, A goes at 0, B is passed at 0, and C goes at 1.
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].surface.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      Finish(pending_[i]);
      pending_.erase(pending_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace Tessarine::Platform
