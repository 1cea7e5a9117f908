#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/RectOffset.h"
#include "platform/widgets/Text.h"

namespace qd {

class RectTransform;
class Transform;

// Places the rects of its object's active children (active self, with a RectTransform) in
// sibling order inside its own rect less the padding. Placed children get point anchors at the
// group's upper left corner and keep their pivots, so animations that scale about a pivot
// still look right.
//
// The late tick lays out again only when something it depends on changed since the last
// layout: the children's order or active flags, a child's size or anchors, the group's own
// size, or SetDirty (for changed group fields). Otherwise it only compares. A child moved by
// hand keeps its place until the next change.
class LayoutGroup : public Component {
 public:
  RectOffset padding;  // [canvas units]
  // Where the block of children sits inside the padding when it does not fill it.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void OnEnable() override { SetDirty(); }
  void LateUpdate() override;

  // The next late tick (or LayoutNow) lays out even if nothing seems changed.
  void SetDirty() { dirty = true; }
  // Lays out at once if anything changed, without waiting for the late tick.
  void LayoutNow();

 protected:
  // Fills `out` with one rect per child, in the children's order, in the space of the padded
  // inside: x to the right and y downwards from its upper left corner [canvas units].
  // `sizes` are the children's current sizes.
  virtual void Arrange(const std::vector<Vector2>& sizes, Vector2 inner, std::vector<Rect>& out) const = 0;
  // The shares (0 left / top .. 1 right / bottom) of free room that go before the block.
  Vector2 AlignmentShare() const;

 private:
  struct Seen {
    const Transform* child;
    bool active;
    Vector2 sizeDelta, anchorMin, anchorMax;
  };
  bool Changed() const;
  void Layout();

  bool dirty = true;
  Vector2 seenSize;
  std::vector<Seen> seen;
  // Reused between layouts, so laying out allocates only when the child count grows.
  std::vector<RectTransform*> rects;
  std::vector<Vector2> sizes;
  std::vector<Rect> placed;
};

}  // namespace qd
