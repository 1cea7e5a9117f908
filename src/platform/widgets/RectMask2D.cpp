/*
 * Finds the pixel rect a graphic may show in by walking from its object up to the root and
 * overlapping the rects of the enabled masks on the way.
 */
#include "platform/widgets/RectMask2D.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

Rect RectMask2D::Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  // An empty overlap stays empty in later calls: with a's width at zero, x1 is at most a.x while
  // x0 is at least a.x.
  if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> RectMask2D::ClipFor(const Object& object) {
  std::optional<Rect> clip;
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
    const Object& holder = t->GetObject();
    const auto masks = holder.GetComponents<RectMask2D>();
    // none_of is also true for an empty list, so objects without a mask are skipped here too.
    if (std::none_of(masks.begin(), masks.end(), [](const RectMask2D* m) { return m->IsEnabled(); })) continue;
    const RectTransform* rect = holder.GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    const Rect r = rect->GetWorldRect();
    clip = clip ? Intersect(*clip, r) : r;
  }
  return clip;
}

void RectMask2D::Register() { TypeBuilder<RectMask2D>("RectMask2D"); }

}  // namespace qd
