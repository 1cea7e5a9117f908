#pragma once
#include "platform/math/Vector3.h"

namespace qd {

// A rotation as a unit quaternion. Angles are in degrees. Under the left-handed axes a positive
// turn is clockwise seen from the tip of its axis: AngleAxis(90, Up()) turns Forward() into
// Right(), AngleAxis(90, Right()) turns Forward() into Down().
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  // Composition: (a * b) applies b first, then a.
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
  friend Vector3 operator*(const Quaternion& q, const Vector3& v);

  Quaternion Inverse() const;
  Quaternion Normalized() const;  // Identity() for a zero quaternion
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The smallest turn in degrees (0..180) that takes a to b.
  static float Angle(const Quaternion& a, const Quaternion& b);

  // Identity() when the axis has no direction.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Turns about z first, then x, then y: Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right)
  // * AngleAxis(z, Forward).
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Angles for Euler() in degrees, each in [0, 360); x comes out in [0, 90] or [270, 360).
  // When x is +-90 (gimbal lock) only y - z, or y + z, is defined: z is then reported as 0.
  Vector3 EulerAngles() const;

  // The rotation that turns Forward() to `forward` and Up() as near `up` as it can.
  // Identity() when forward has no direction; FromToRotation(Forward(), forward) when forward is
  // parallel to up.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  // The shortest turn from one direction to the other. Opposite directions turn 180 degrees
  // about Vector3::Perpendicular(from); Identity() when either has no direction.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Spherical interpolation along the shorter arc; t clamped to 0..1.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalized linear blend along the shorter arc; t clamped to 0..1.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  // Turns from `from` toward `to` by at most maxDegrees, never past `to`.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

}  // namespace qd
