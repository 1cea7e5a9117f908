#pragma once
#include <cmath>

namespace qd {

// A 3D vector in world units. Left-handed, Y up: right is +x, up is +y, forward is +z.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  // A vector this short or shorter (world units) has no direction: it normalizes to zero.
  static constexpr float minLength = 0.00001f;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Right() x Up() = Forward() under the left-handed axes.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b);
  // Unsigned angle in degrees, 0..180; 0 when either vector has no direction.
  static float Angle(const Vector3& a, const Vector3& b);
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // v unchanged when the normal has no direction.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  // Unit vector perpendicular to v: the one nearest Up(), or nearest Right() when v is
  // (almost) vertical; Up() for a zero v. The turning axis between opposite directions.
  static Vector3 Perpendicular(const Vector3& v);

  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to 0..1
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Steps from current toward target by at most maxDelta (world units), never past it.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  // t clamped to 0..1. The length blends linearly between the two lengths; the direction turns
  // from a's toward b's by t times the angle between them. Opposite directions turn about
  // Perpendicular(a) (Forward() toward Back() passes Right()); when either vector has no
  // direction this is Lerp.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
  friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
  friend constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
  friend constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
  friend constexpr Vector3 operator/(Vector3 v, float s) { return v /= s; }
  // Exact comparison; use Distance with a tolerance where rounding matters.
  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace qd
