#pragma once
// Clips every descendant of its object to the object's rectangle (screen-aligned bounds).
#include "platform/scene/Component.h"

namespace Tessarine::Platform {

class Mask : public Component {
 public:
  // Whether the mask object's own graphic is drawn.
  bool showMaskGraphic = true;
};

}  // namespace Tessarine::Platform
