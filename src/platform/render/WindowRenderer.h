#pragma once
// The desktop back end: a portrait, resizable, high-DPI aware SDL window drawn with vsync.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

struct SDL_Window;

namespace Tessarine::Platform {

class WindowRenderer final : public Renderer {
 public:
  // Opens the window (size in window points); nullptr with error when no display can be used.
  static std::unique_ptr<WindowRenderer> Create(const std::string& title, int width, int height, std::string& error);
  ~WindowRenderer() override;

  bool headless() const override { return false; }
  Vec2 PixelsPerPoint() const override;
  bool visible() const override;
  void Present() override;
  SDL_Window* window() const { return window_; }

 private:
  WindowRenderer() = default;
  SDL_Window* window_ = nullptr;
};

}  // namespace Tessarine::Platform
