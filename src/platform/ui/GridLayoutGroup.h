#pragma once
// Lays its active children in cells of one size, row by row from the upper left: as many
// columns as fit the width, or a fixed number of columns or rows. With fitContentSize its
// height follows the rows (a scrolling grid).
#include "platform/ui/LayoutGroup.h"

namespace Tessarine::Platform {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // The columns the current children and width give.
  int ColumnCount() const;
  void LayOut() override;
};

}  // namespace Tessarine::Platform
