/*
 * Answers the safe area: the override while one is set, otherwise the whole current pixel size.
 */
#include "platform/render/Screen.h"

namespace Tessarine::Platform {

Rect Screen::safeArea() const {
  if (hasSafeArea_) return safeArea_;
  return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

}  // namespace Tessarine::Platform
