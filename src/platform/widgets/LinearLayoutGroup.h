#pragma once
#include "platform/widgets/LayoutGroup.h"

namespace qd {

// Children one after another along one axis (VerticalLayoutGroup: top to bottom,
// HorizontalLayoutGroup: left to right), `spacing` apart; across the axis each child is placed
// by the alignment. A child keeps its own size unless a fill flag sets it: across the axis it
// then spans the inside, along the axis the inside less the spacing is shared equally.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;  // [canvas units] between neighbours
  bool fillWidth = false;
  bool fillHeight = false;

 protected:
  // 0 lays out left to right, 1 top to bottom.
  explicit LinearLayoutGroup(int axis) : axis(axis) {}
  void Arrange(const std::vector<Vector2>& sizes, Vector2 inner, std::vector<Rect>& out) const override;

 private:
  int axis;
};

}  // namespace qd
