#pragma once
// Lays its active children in a row from left to right, each at its own size, spacing apart.
#include "platform/ui/LayoutGroup.h"

namespace Tessarine::Platform {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  void LayOut() override { LayOutLine(0, spacing); }
};

}  // namespace Tessarine::Platform
