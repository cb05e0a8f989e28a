#pragma once
// An orthographic camera looking down the z axis at the x-y plane. The orthographic size is half
// the view height in world units; the aspect follows the screen. Screen points are in pixels
// from the lower-left corner, y up.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class Scene;

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The main camera: the one on the active object tagged "MainCamera".
  static Camera* main(const Scene& scene);

  // Width over height of the view, from the screen.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // World extents of the view.
  float worldHeight() const { return 2 * orthographicSize; }
  float worldWidth() const { return worldHeight() * aspect(); }

  // A world point to a screen point; z is the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // A screen point to a world point; the input z is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // World to SDL pixels (origin top-left, y down), for drawing into a target of the given size.
  Mat3 WorldToPixels(int width, int height) const;
};

}  // namespace Tessarine::Platform
