#pragma once
#include <functional>
#include <vector>

#include "tools/art/Vec2.h"

namespace qd::tools {

// A region of a canvas as a signed distance in pixels: negative inside, positive outside, about
// 1 per pixel near the edge, so coverage can be anti-aliased from it.
class Shape {
 public:
  using Distance = std::function<float(Vec2)>;

  explicit Shape(Distance distance) : distance(std::move(distance)) {}
  float operator()(Vec2 p) const { return distance(p); }

  static Shape Disc(Vec2 centre, float radius);
  static Shape Ellipse(Vec2 centre, float radiusX, float radiusY);
  // Top left corner, size, corner radius (clamped to half the shorter side).
  static Shape RoundRect(Vec2 topLeft, Vec2 size, float cornerRadius);
  // A capsule around the segment a-b, `width` across.
  static Shape Segment(Vec2 a, Vec2 b, float width);
  static Shape Polyline(const std::vector<Vec2>& points, float width);
  // Any simple polygon, either winding.
  static Shape Polygon(std::vector<Vec2> points);
  static Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotation = 0);
  static Shape Ring(Vec2 centre, float radius, float width);
  // The ring between angles `from` and `to` (radians, clockwise on screen from +x).
  static Shape Arc(Vec2 centre, float radius, float width, float from, float to);
  // The half plane on the left of the directed line a->b as seen on screen (y down): for a
  // line pointing right, everything above it.
  static Shape HalfPlane(Vec2 a, Vec2 b);

  Shape Union(const Shape& other) const;
  Shape Intersect(const Shape& other) const;
  Shape Subtract(const Shape& other) const;
  // A union blended over about `radius` pixels where the two meet, like soft clay.
  Shape SmoothUnion(const Shape& other, float radius) const;
  // Grown outwards by `amount` pixels (rounding corners); negative shrinks.
  Shape Grown(float amount) const;
  // The band `width` wide centred on the edge.
  Shape Outline(float width) const;
  Shape Moved(Vec2 offset) const;
  // Rotated by `radians` about `pivot`, clockwise on screen.
  Shape Rotated(float radians, Vec2 pivot) const;
  Shape Scaled(float factor, Vec2 pivot) const;
  // Mirrored left-right about the vertical line x = `axis`, added to itself.
  Shape MirroredUnion(float axis) const;

 private:
  Distance distance;
};

}  // namespace qd::tools
