#pragma once
#include "platform/math/Vector2.h"

namespace qd {

// An axis-aligned rectangle: its lower left corner and its size (screen pixels, origin bottom
// left, unless a caller says otherwise).
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Lower and left edges belong to the rect, upper and right ones do not, so two rects that
  // share an edge never both contain a point on it.
  bool Contains(const Vector2& point) const {
    return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace qd
