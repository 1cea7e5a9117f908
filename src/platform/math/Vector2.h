#pragma once
#include <algorithm>
#include <cmath>

namespace qd {

// A 2D vector: screen positions in pixels, or plane coordinates in world units.
struct Vector2 {
  float x = 0;
  float y = 0;

  // A vector this short or shorter has no direction: it normalizes to zero.
  static constexpr float minLength = 0.00001f;

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector2 Normalized() const {
    const float length = Magnitude();
    return length > minLength ? Vector2{x / length, y / length} : Zero();
  }

  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
  // t clamped to 0..1.
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
  friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
  friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
  friend constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
  friend constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }
  // Exact comparison; use Distance with a tolerance where rounding matters.
  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

}  // namespace qd
