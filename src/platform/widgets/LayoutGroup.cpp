/*
 * Places children through a subclass's Arrange and keeps a snapshot of what it depended on.
 * LateUpdate and direct callers go through LayoutNow, which runs Layout only when Changed finds a
 * difference from that snapshot.
 */
#include "platform/widgets/LayoutGroup.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

namespace {

bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

Vector2 LayoutGroup::AlignmentShare() const {
  const int anchor = static_cast<int>(childAlignment);
  if (anchor < 0 || anchor > 8) return {0, 0};
  // Anchors count row by row, three to a row: 5 is column 2, row 1, giving shares {1, 0.5}.
  return {static_cast<float>(anchor % 3) * 0.5f, static_cast<float>(anchor / 3) * 0.5f};
}

bool LayoutGroup::Changed() const {
  if (dirty) return true;
  const RectTransform* own = GetComponent<RectTransform>();
  if (own == nullptr || !Same(own->GetSize(), seenSize)) return true;
  const std::vector<Transform*>& children = GetTransform().Children();
  if (children.size() != seen.size()) return true;
  for (size_t i = 0; i < children.size(); ++i) {
    const Seen& s = seen[i];
    const Object& object = children[i]->GetObject();
    // Comparing pointers index by index also catches children that swapped places while their
    // number stayed the same.
    if (s.child != children[i] || s.active != object.IsActiveSelf()) return true;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Layout skips such children, so their sizes and anchors cannot matter.
    if (rect == nullptr || !s.active) continue;
    if (!Same(rect->sizeDelta, s.sizeDelta) || !Same(rect->anchorMin, s.anchorMin) ||
        !Same(rect->anchorMax, s.anchorMax))
      return true;
  }
  return false;
}

void LayoutGroup::Layout() {
  RectTransform* own = GetComponent<RectTransform>();
  if (own == nullptr) return;
  const Vector2 size = own->GetSize();
  rects.clear();
  sizes.clear();
  for (Transform* child : GetTransform().Children()) {
    const Object& object = child->GetObject();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr || !object.IsActiveSelf()) continue;
    // Both lists grow together, so index i means the same child in rects, sizes and placed.
    rects.push_back(rect);
    sizes.push_back(rect->GetSize());
  }
  const Vector2 inner{size.x - padding.Horizontal(), size.y - padding.Vertical()};
  placed.clear();
  Arrange(sizes, inner, placed);
  for (size_t i = 0; i < rects.size() && i < placed.size(); ++i) {
    RectTransform& rect = *rects[i];
    const Rect& r = placed[i];
    // Anchored at the group's upper left corner: y runs up from there.
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.sizeDelta = {r.width, r.height};
    // The position is that of the pivot: top padding 10, r.y 20, height 40 and pivot.y 0.5 give y
    // = -(10 + 20 + 20) = -50.
    rect.anchoredPosition = {padding.left + r.x + r.width * rect.pivot.x,
                             -(padding.top + r.y + r.height * (1 - rect.pivot.y))};
  }
  seenSize = size;
  seen.clear();
  // Must come after the placing: a snapshot of the old sizes and anchors would make the next
  // Changed take this layout's own writes for a change. Skipped children are recorded too, so that
  // the indexes match Children().
  for (const Transform* child : GetTransform().Children()) {
    const Object& object = child->GetObject();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    Seen s{child, object.IsActiveSelf(), {}, {}, {}};
    if (rect != nullptr) {
      s.sizeDelta = rect->sizeDelta;
      s.anchorMin = rect->anchorMin;
      s.anchorMax = rect->anchorMax;
    }
    seen.push_back(s);
  }
  dirty = false;
}

void LayoutGroup::LayoutNow() {
  if (Changed()) Layout();
}

void LayoutGroup::LateUpdate() { LayoutNow(); }

}  // namespace qd
