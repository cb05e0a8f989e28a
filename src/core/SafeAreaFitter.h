#pragma once
// Fits a UI panel to the screen's safe area (free of notches and rounded corners).
#include "platform/scene/Component.h"

namespace Tessarine::Core {

class SafeAreaFitter : public Platform::Component {
 public:
  // Sets the panel's anchors to the safe area within its parent's canvas; called by the screen
  // manager that owns the panel, in its own Init.
  void Init();

  // The panel reaches the screen's bottom edge instead of the safe area's.
  bool ignoreBottom = false;
};

}  // namespace Tessarine::Core
