#pragma once
// Lays its active children in a column from top to bottom, each at its own size, spacing apart.
#include "platform/ui/LayoutGroup.h"

namespace Tessarine::Platform {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  void LayOut() override { LayOutLine(1, spacing); }
};

}  // namespace Tessarine::Platform
