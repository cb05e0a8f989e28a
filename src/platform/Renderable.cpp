/*
 * Gathers what decides a renderable's place in the draw order into one key.
 */
#include "platform/Renderable.h"

#include "platform/Transform.h"

namespace Tessarine::Platform {

DrawOrderKey Renderable::OrderKey(size_t treeIndex) const {
  return {sortingLayer, sortingOrder, transform().position().z, treeIndex};
}

}  // namespace Tessarine::Platform
