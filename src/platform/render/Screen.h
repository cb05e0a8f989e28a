#pragma once
// The drawable surface as the game sees it: its size in pixels and its safe area. Screen
// coordinates have their origin at the lower-left corner, y up, in pixels.
#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class Screen {
 public:
  Screen() = default;
  Screen(int width, int height) : width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
  // Pixels per inch of the display (96 when unknown).
  float dpi = 96;

  // Sets the pixel size (the engine does, each frame, from its renderer).
  void SetSize(int width, int height) { width_ = width; height_ = height; }
  // The part of the screen free of notches and rounded corners, in pixels; the whole screen
  // unless overridden.
  Rect safeArea() const;
  // Replaces the safe area (tests of safe-area fitting); ClearSafeArea returns to the whole screen.
  void SetSafeArea(Rect pixels) { safeArea_ = pixels; hasSafeArea_ = true; }
  void ClearSafeArea() { hasSafeArea_ = false; }

 private:
  int width_ = 480;
  int height_ = 768;
  Rect safeArea_;
  bool hasSafeArea_ = false;
};

}  // namespace Tessarine::Platform
