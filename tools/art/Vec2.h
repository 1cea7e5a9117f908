/*
 * Small value type for the geometry of shapes and paints; with y pointing down, positive turns run
 * clockwise on screen.
 */
#pragma once
#include <cmath>

namespace qd::tools {

// A point or offset on a canvas, in pixels, y pointing down.
struct Vec2 {
  float x = 0;
  float y = 0;

  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  float Dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Positive when `o` lies clockwise of this vector on screen; half planes take their side from
  // this sign.
  float Cross(Vec2 o) const { return x * o.y - y * o.x; }
  float Length() const { return std::sqrt(x * x + y * y); }
  Vec2 Normalised() const {
    const float length = Length();
    // A zero vector stays zero instead of dividing by 0.
    return length > 0 ? Vec2{x / length, y / length} : Vec2{0, 0};
  }
  Vec2 Rotated(float radians) const {
    const float c = std::cos(radians), s = std::sin(radians);
    // A quarter turn takes (1,0) to (0,1), which is down.
    return {x * c - y * s, x * s + y * c};
  }
};

}  // namespace qd::tools
