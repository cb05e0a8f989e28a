/*
 * Builds the drawing-order key from the sorting fields, world z and tree index.
 */
#include "platform/render/Renderable.h"

#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

DrawOrderKey Renderable::OrderKey(size_t treeIndex) const {
  return {sortingLayer, sortingOrder, transform().position().z, treeIndex};
}

}  // namespace Tessarine::Platform
