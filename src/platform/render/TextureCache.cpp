#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "platform/system/AssetStore.h"

namespace Tessarine::Platform {

TextureCache::TextureCache(AssetStore& assets, SDL_Renderer* renderer, bool synchronous)
    : assets_(assets), renderer_(renderer), work_(synchronous) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
}

TextureCache::~TextureCache() {
  work_.Wait();  // no decoding may outlive SDL_image
  for (auto& p : pending_)
    if (SDL_Surface* s = p.surface.get()) SDL_FreeSurface(s);
  cache_.clear();
  white_.reset();
  IMG_Quit();
}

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
  const std::string& bytes = load->Bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) error = "Picture could not be decoded: " + address + " (" + IMG_GetError() + ")";
  return s;
}

void TextureCache::Finish(Pending& p) {
  SDL_Surface* s = p.surface.get();
  if (s) {
    p.load->texture_ = Texture::FromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (p.load->texture_) cache_[p.load->address_] = p.load->texture_;
    else p.load->error_ = "Picture could not be uploaded: " + p.load->address_;
  } else {
    p.load->error_ = *p.error;
  }
  p.load->done_ = true;
}

std::shared_ptr<TextureLoad> TextureCache::LoadAsync(const std::string& address) {
  for (auto& p : pending_)
    if (p.load->address_ == address) return p.load;
  auto load = std::make_shared<TextureLoad>();
  load->address_ = address;
  if (auto it = cache_.find(address); it != cache_.end()) {
    load->texture_ = it->second;
    load->done_ = true;
    return load;
  }
  auto error = std::make_shared<std::string>();
  auto decoded = std::make_shared<std::promise<SDL_Surface*>>();
  pending_.push_back({load, decoded->get_future(), error});
  work_.Run([this, address, error, decoded] { decoded->set_value(Decode(address, *error)); });
  return load;
}

TexturePtr TextureCache::LoadNow(const std::string& address, std::string& error) {
  if (auto it = cache_.find(address); it != cache_.end()) return it->second;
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

void TextureCache::Release(const std::string& address) { cache_.erase(address); }

TexturePtr TextureCache::FromRgba(const void* rgba, int width, int height) {
  return Texture::FromRgba(renderer_, rgba, width, height);
}

TexturePtr TextureCache::White() {
  if (!white_) {
    const std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    white_ = FromRgba(pixels.data(), 4, 4);
  }
  return white_;
}

void TextureCache::Update() {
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
