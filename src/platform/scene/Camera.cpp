/*
 * Finds the main camera and converts between world units and pixels. The scale comes from height
 * alone, pixel height over world height, so a wider screen shows more world rather than stretching
 * it. The screen is looked up as a scene service on each call, so a resize takes effect at once.
 */
#include "platform/scene/Camera.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/render/Screen.h"

namespace Tessarine::Platform {

namespace {
// Stands in when the scene has no Screen service, giving 480 by 768.
const Screen kDefaultScreen;
}

namespace {
// The first active, enabled camera on an object tagged "MainCamera", in the tree order of
// Scene::FindObjectsWithTag; the walk ends there, since every world-space canvas asks each frame.
Camera* FirstMainCamera(const std::vector<GameObject*>& nodes) {
  for (GameObject* o : nodes) {
    // Skipping the object skips its whole subtree, so a camera under an inactive parent is not
    // found.
    if (o->IsDestroyed() || o->IsDestroyPending() || !o->activeSelf()) continue;
    if (o->tag == "MainCamera" && o->activeInHierarchy())
      if (auto* cam = o->GetComponent<Camera>(); cam && cam->enabled) return cam;
    // Children are searched before the next sibling, so the order is depth first.
    if (Camera* cam = FirstMainCamera(o->children())) return cam;
  }
  return nullptr;
}
}  // namespace

Camera* Camera::main(const Scene& scene) { return FirstMainCamera(scene.roots()); }

static const Screen& ScreenOf(const Component& c) {
  const Screen* s = c.scene().Service<Screen>();
  return s ? *s : kDefaultScreen;
}

float Camera::aspect() const { return ScreenOf(*this).aspect(); }
int Camera::pixelWidth() const { return ScreenOf(*this).width(); }
int Camera::pixelHeight() const { return ScreenOf(*this).height(); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 cam = transform().position();
  // At orthographic size 5 and height 768 this is 76.8; a point one unit above the camera lands at
  // y = 384 + 76.8 = 460.8.
  const float pixelsPerUnit = static_cast<float>(pixelHeight()) / worldHeight();
  return {(world.x - cam.x) * pixelsPerUnit + pixelWidth() * 0.5f, (world.y - cam.y) * pixelsPerUnit + pixelHeight() * 0.5f,
          world.z - cam.z};
}

// The inverse of WorldToScreenPoint: subtract the screen centre, scale to units, then add the
// camera position.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 cam = transform().position();
  const float unitsPerPixel = worldHeight() / static_cast<float>(pixelHeight());
  return {(screen.x - pixelWidth() * 0.5f) * unitsPerPixel + cam.x, (screen.y - pixelHeight() * 0.5f) * unitsPerPixel + cam.y,
          cam.z + screen.z};
}

Mat3 Camera::WorldToPixels(int width, int height) const {
  const Vec3 cam = transform().position();
  const float s = static_cast<float>(height) / worldHeight();
  // The negative y scale turns world up into SDL's down. In a target 768 high at size 5, that same
  // point one unit above the camera lands at 384 - 76.8 = 307.2 from the top.
  return {s, 0, 0, -s, width * 0.5f - s * cam.x, height * 0.5f + s * cam.y};
}

}  // namespace Tessarine::Platform
