#pragma once
// The back end that needs no display: SDL's software renderer drawing into a surface in memory.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace Tessarine::Platform {

class HeadlessRenderer final : public Renderer {
 public:
  // A surface of the given pixel size; nullptr with error when SDL refuses it.
  static std::unique_ptr<HeadlessRenderer> Create(int width, int height, std::string& error);
  ~HeadlessRenderer() override;

  bool headless() const override { return true; }
  void Present() override {}
  // The drawn frame.
  SDL_Surface* surface() const { return surface_; }

 private:
  HeadlessRenderer() = default;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace Tessarine::Platform
