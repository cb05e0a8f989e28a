#pragma once
// The drawing back end behind one interface: an SDL window or a headless surface. Both draw with
// an SDL renderer; any frame can be read back and written as a PNG.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Tessarine::Platform {

class Renderer {
 public:
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // True for the back end that needs no display.
  virtual bool headless() const = 0;
  SDL_Renderer* sdl() const { return renderer_; }
  // The size of the drawing surface in pixels.
  virtual void OutputSize(int& width, int& height) const;
  // Pixels per window point (2 on a high-DPI display), for mouse positions.
  virtual Vec2 PixelsPerPoint() const { return {1, 1}; }
  // False while nothing drawn could be seen: a hidden or minimised window.
  virtual bool visible() const { return true; }

  // Starts a frame filled with a colour.
  void Clear(Color color);
  // Shows the frame (a no-op headless).
  virtual void Present() = 0;
  // A copy of the frame drawn so far (read it before Present in a window); the caller frees it.
  SDL_Surface* ReadPixels() const;
  // Writes the frame drawn so far as a PNG; on failure sets error naming the file.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

 protected:
  Renderer() = default;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace Tessarine::Platform
