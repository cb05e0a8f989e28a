/*
 * Opens an SDL window with a renderer and tears both down again. Create brings up video, the
 * window and the renderer in that order, and a failure at any stage returns nullptr with the SDL
 * message. The destructor undoes only what was made, so a half-built object can simply be dropped.
 */
#include "platform/render/WindowRenderer.h"

#include <SDL.h>

namespace Tessarine::Platform {

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width, int height,
                                                       std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("No display for the window: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowRenderer> r(new WindowRenderer());
  // SDL reads this when a texture is created, so it is set before any can exist; "1" means linear
  // filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->window_) {
    error = std::string("The window could not be opened: ") + SDL_GetError();
    // With no window the destructor skips this call, so the subsystems are given back here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated vsync renderer, drawing falls back to the software one.
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) {
    error = std::string("No renderer for the window: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

WindowRenderer::~WindowRenderer() {
  // The renderer goes before the window it draws to, and the video subsystem last.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

Vec2 WindowRenderer::PixelsPerPoint() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return {1, 1};
  // On a high-DPI display a 480-point window with 960 pixels of output gives 2; the axes are
  // measured separately.
  return {static_cast<float>(pw) / static_cast<float>(ww), static_cast<float>(ph) / static_cast<float>(wh)};
}

bool WindowRenderer::visible() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void WindowRenderer::Present() { SDL_RenderPresent(renderer_); }

}  // namespace Tessarine::Platform
