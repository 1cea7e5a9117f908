/*
 * Arranges equal cells in a grid. The column count is settled first because the row count follows
 * from it, and both are needed before shared cell sizes and the block's offset can be worked out.
 * The children's own sizes are ignored; only their number counts.
 */
#include "platform/widgets/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/data/TypeBuilder.h"

namespace qd {

void GridLayoutGroup::Arrange(const std::vector<Vector2>& sizes, Vector2 inner, std::vector<Rect>& out) const {
  if (sizes.empty()) return;
  const int count = static_cast<int>(sizes.size());
  int cols = columns;
  // The added spacing stands for the gap the last column does not have: width 320, cell 100 and
  // spacing 10 give floor(330 / 110) = 3 columns.
  if (cols <= 0)
    cols = cellSize.x > 0 ? static_cast<int>(std::floor((inner.x + spacing.x) / (cellSize.x + spacing.x))) : 1;
  cols = std::clamp(cols, 1, count);
  // Rounds up, so 7 children in 3 columns take 3 rows.
  const int rows = (count + cols - 1) / cols;
  Vector2 cell = cellSize;
  if (cell.x <= 0)
    cell.x = std::max(0.0f, (inner.x - spacing.x * static_cast<float>(cols - 1)) / static_cast<float>(cols));
  if (cell.y <= 0)
    cell.y = std::max(0.0f, (inner.y - spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows));
  const Vector2 block{cell.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1),
                      cell.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1)};
  const Vector2 share = AlignmentShare();
  const Vector2 origin{(inner.x - block.x) * share.x, (inner.y - block.y) * share.y};
  for (int i = 0; i < count; ++i) {
    const float col = static_cast<float>(i % cols), row = static_cast<float>(i / cols);
    out.push_back({origin.x + col * (cell.x + spacing.x), origin.y + row * (cell.y + spacing.y), cell.x, cell.y});
  }
}

void GridLayoutGroup::Register() {
  TypeBuilder<GridLayoutGroup>("GridLayoutGroup")
      .Field("padding", &GridLayoutGroup::padding)
      .Field("childAlignment", &GridLayoutGroup::childAlignment)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("columns", &GridLayoutGroup::columns)
      .Op("SetDirty", &GridLayoutGroup::SetDirty);
}

}  // namespace qd
