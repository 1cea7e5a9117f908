#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/widgets/Rect.h"

namespace qd {

class Object;

// Clips every graphic on its object and below to its rect: what lies outside is neither drawn
// nor hit by the pointer. Masks nest: a graphic shows only inside the rects of all live masks
// among its ancestors. Screen-space canvases only; under a world-space canvas it has no effect.
class RectMask2D : public Component {
 public:
  static void Register();

  // The intersection of the rects [pixels] of every live mask on the object and its
  // ancestors; none when there is no live mask. An empty intersection has zero size.
  static std::optional<Rect> ClipFor(const Object& object);
  // The overlap of two rects; zero width or height (at a's corner) when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace qd
