/*
 * Pairs a memory surface with an SDL software renderer; if either step fails, Create returns null
 * and the destructor frees whatever was already made.
 */
#include "platform/render/HeadlessRenderer.h"

#include <SDL.h>

namespace Tessarine::Platform {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::Create(int width, int height, std::string& error) {
  std::unique_ptr<HeadlessRenderer> r(new HeadlessRenderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    error = std::string("The headless surface could not be made: ") + SDL_GetError();
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    error = std::string("The software renderer could not start: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

HeadlessRenderer::~HeadlessRenderer() {
  // The renderer goes first because it draws into the surface, which SDL leaves to its creator to
  // free.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace Tessarine::Platform
