/*
 * Arranges children in equal cells, row by row, with the column count taken from the constraint or
 * the available width. When the height fits the content, it is set before the alignment offsets,
 * which depend on the final box.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Tessarine::Platform {

int GridLayoutGroup::ColumnCount() const {
  const int n = static_cast<int>(LaidOutChildren().size());
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
      const int rows = std::max(1, constraintCount);
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (n + rows - 1) / rows);
    }
    case Constraint::Flexible:
      break;
  }
  const float width = OwnRect().size().x - padding.left - padding.right;
  const float step = cellSize.x + spacing.x;
  // The last column needs no gap after it, hence the extra spacing: width 320, cells of 100 and
  // gaps of 10 give 330 / 110 = 3. The small addition keeps rounding error from losing a column
  // that fits exactly.
  return step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step))) : 1;
}

void GridLayoutGroup::LayOut() {
  const auto children = LaidOutChildren();
  const int n = static_cast<int>(children.size());
  const int columns = ColumnCount();
  const int rows = std::max(1, (n + columns - 1) / columns);
  // Unfilled columns do not count, so a single short row is aligned by its real width.
  const int usedColumns = std::min(columns, std::max(1, n));
  const float gridW = static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
  const float gridH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  RectTransform& own = OwnRect();
  if (fitContentSize) own.SetSize({own.size().x, gridH + padding.top + padding.bottom});
  const Vec2 box = own.size();
  const float left = padding.left + (box.x - padding.left - padding.right - gridW) * AlignX();
  const float top = padding.top + (box.y - padding.top - padding.bottom - gridH) * AlignY();
  for (int i = 0; i < n; ++i) {
    const int row = i / columns, column = i % columns;
    Place(*children[static_cast<size_t>(i)], left + static_cast<float>(column) * (cellSize.x + spacing.x),
          top + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
  }
}

}  // namespace Tessarine::Platform
