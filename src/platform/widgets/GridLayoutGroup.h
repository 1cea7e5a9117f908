#pragma once
#include <cstdint>

#include "platform/widgets/LayoutGroup.h"

namespace qd {

// Lays out its active children in cells of one size, row by row from the upper left, each row
// left to right; the block of used cells is placed by the alignment.
class GridLayoutGroup : public LayoutGroup {
 public:
  // [canvas units] A component of 0 or less shares the inside among the columns (width) or
  // the rows (height), less the spacing.
  Vector2 cellSize{100, 100};
  Vector2 spacing;  // [canvas units] between columns (x) and rows (y)
  // 0 fits as many columns as the width allows (one when the cell width is shared).
  int32_t columns = 0;

  static void Register();

 protected:
  void Arrange(const std::vector<Vector2>& sizes, Vector2 inner, std::vector<Rect>& out) const override;
};

}  // namespace qd
