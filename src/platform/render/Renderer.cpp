/*
 * Clears the SDL target and reads its pixels back for saving. SavePng builds on ReadPixels, which
 * takes its size from OutputSize.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Tessarine::Platform {

Renderer::~Renderer() = default;

void Renderer::OutputSize(int& width, int& height) const {
  // Zeroed first, so a missing renderer reports 0 by 0, which ReadPixels answers with nullptr.
  width = height = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

void Renderer::Clear(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  // Drops a clip left by earlier drawing, so the new frame starts unclipped.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
}

SDL_Surface* Renderer::ReadPixels() const {
  int w = 0, h = 0;
  OutputSize(w, h);
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    // The surface passes to the caller only on success; a failed read frees it here.
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool Renderer::SavePng(const std::filesystem::path& file, std::string& error) const {
  SDL_Surface* s = ReadPixels();
  if (!s) {
    error = "Frame could not be read for " + file.string() + ": " + SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) error = "PNG could not be written: " + file.string() + " (" + IMG_GetError() + ")";
  // Frees the surface whether or not the PNG was written.
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace Tessarine::Platform
