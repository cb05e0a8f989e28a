#pragma once
// Base of everything drawn in world space by the camera (sprites, canvases, lines...). Drawing
// order: sorting layer, then order in the layer, then farther (larger world z) before nearer,
// then scene tree order; the last drawn is on top.
#include <cstddef>

#include "platform/scene/Component.h"

namespace Tessarine::Platform {

class RenderContext;
class GameObject;

// Where something falls in the drawing order; smaller draws first.
struct DrawOrderKey {
  int sortingLayer = 0;
  int sortingOrder = 0;
  float z = 0;
  size_t treeIndex = 0;
  bool operator<(const DrawOrderKey& o) const {
    if (sortingLayer != o.sortingLayer) return sortingLayer < o.sortingLayer;
    if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
    if (z != o.z) return z > o.z;
    return treeIndex < o.treeIndex;
  }
};

class Renderable : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  // Draws the component with the camera's context.
  virtual void Render(RenderContext& context) = 0;
  // Its place in the drawing order, given its object's index in a depth-first walk of the scene.
  DrawOrderKey OrderKey(size_t treeIndex) const;
};

}  // namespace Tessarine::Platform
