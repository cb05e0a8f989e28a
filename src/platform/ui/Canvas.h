#pragma once
// The root of a UI tree. In ScreenSpaceCamera mode it covers the main camera's view: its
// rectangle is the reference resolution scaled to the screen (keeping the reference height,
// the width or a blend of both) and it stands planeDistance in front of the camera, so that its
// UI objects also have world positions. In WorldSpace mode it stays where it is placed.
// Its graphics draw in tree order (children over parents), clipped by masks.
#include <vector>

#include "platform/scene/Math.h"
#include "platform/render/Renderable.h"

namespace Tessarine::Platform {

class Camera;
class Graphic;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceCamera, WorldSpace };

class Canvas : public Renderable {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceCamera;
  // The size the UI is authored at, in UI units.
  Vec2 referenceResolution{1600, 2560};
  // 0 keeps the reference width on screen, 1 keeps the reference height, between them a blend.
  float matchWidthOrHeight = 1;
  // Distance of the canvas plane in front of the camera, in world units.
  float planeDistance = 100;
  // The camera the canvas covers (nullptr: the main camera).
  Camera* worldCamera = nullptr;

  // Screen pixels per UI unit.
  float scaleFactor() const;
  // Whether no other canvas lies above this one (nested canvases draw with their root).
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The canvas rectangle on screen, in pixels from the lower-left corner.
  Rect pixelRect() const;

  // Sizes and places the canvas for the current screen and camera, then lays out its UI.
  void UpdateLayout();
  // Appends the touch-catching graphics under a world point, in drawing order (last on top);
  // points outside a mask reach none of its descendants.
  void CollectRaycastHits(Vec2 worldPoint, std::vector<Graphic*>& hitsInDrawOrder) const;

  void Awake() override;
  void Render(RenderContext& context) override;

 private:
  Camera* CameraInUse() const;
};

}  // namespace Tessarine::Platform
