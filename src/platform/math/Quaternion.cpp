#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qd {

namespace {
constexpr double degToRad = std::numbers::pi / 180.0;
constexpr float radToDegF = static_cast<float>(180.0 / std::numbers::pi);
// Past this |cos| of the angle between two rotations slerp falls back to a normalized lerp,
// since the sine it divides by becomes rounding noise.
constexpr double nearlySameCosine = 0.9995;
// cos(x) of the Euler decomposition below which x counts as +-90 degrees. Float inputs put noise
// of about 1e-7 on it, so the lock must be caught above that.
constexpr double gimbalCosine = 0.00001;

Quaternion FromParts(const Vector3& v, float w) { return {v.x, v.y, v.z, w}; }
Vector3 VectorPart(const Quaternion& q) { return {q.x, q.y, q.z}; }

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Degrees in [0, 360) as a float, with no -0 and no 360 from rounding.
float WrapDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360.0;
  const float wrapped = static_cast<float>(degrees);
  return wrapped >= 360.0f || wrapped == 0 ? 0.0f : wrapped;
}
}  // namespace

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part: q v q* without building q*.
  const Vector3 u = VectorPart(q);
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Inverse() const {
  const float sqrLength = Dot(*this, *this);
  if (sqrLength == 0) return Identity();
  return {-x / sqrLength, -y / sqrLength, -z / sqrLength, w / sqrLength};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (!(length > 1e-12f)) return Identity();
  return Scaled(*this, 1.0f / length);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
  // atan2 stays accurate for tiny angles, where 2 acos(dot) loses most digits.
  return 2.0f * std::atan2(VectorPart(r).Magnitude(), std::abs(r.w)) * radToDegF;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  const double half = degrees * degToRad * 0.5;
  return FromParts(n * static_cast<float>(std::sin(half)), static_cast<float>(std::cos(half)));
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const double hx = xDegrees * degToRad * 0.5, hy = yDegrees * degToRad * 0.5, hz = zDegrees * degToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz multiplied out, in double so the float result is rounded once.
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
  const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (!(length > 0)) return Vector3::Zero();
  const double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
  // The rotation matrix qy qx qz has m12 = -sin(x), m02 / m22 = tan(y), m10 / m11 = tan(z).
  const double m00 = 1 - 2 * (qy * qy + qz * qz);
  const double m02 = 2 * (qx * qz + qw * qy);
  const double m10 = 2 * (qx * qy + qw * qz);
  const double m11 = 1 - 2 * (qx * qx + qz * qz);
  const double m12 = 2 * (qy * qz - qw * qx);
  const double m20 = 2 * (qx * qz - qw * qy);
  const double m22 = 1 - 2 * (qx * qx + qy * qy);
  const double cosX = std::hypot(m10, m11);
  double ex, ey, ez;
  if (cosX > gimbalCosine) {
    ex = std::atan2(-m12, cosX);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Locked: y and z turn about the same axis. Put the whole turn on y.
    ex = (m12 < 0 ? 0.5 : -0.5) * std::numbers::pi;
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  constexpr double radToDeg = 180.0 / std::numbers::pi;
  return {WrapDegrees(ex * radToDeg), WrapDegrees(ey * radToDeg), WrapDegrees(ez * radToDeg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 r = Vector3::Cross(up.Normalized(), f);
  const float rLength = r.Magnitude();
  if (rLength <= Vector3::minLength) return FromToRotation(Vector3::Forward(), f);
  r /= rLength;
  const Vector3 u = Vector3::Cross(f, r);
  // The matrix with columns r, u, f, converted to a quaternion from its largest diagonal term.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  // Half the turn takes a to the bisector h: q = (a x h, a . h).
  const Vector3 h = a + b;
  const float hLength = h.Magnitude();
  if (hLength <= Vector3::minLength) return FromParts(Vector3::Perpendicular(a), 0);
  const Vector3 half = h / hLength;
  return FromParts(Vector3::Cross(a, half), Vector3::Dot(a, half)).Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  double cosine = Dot(a, b);
  Quaternion end = b;
  if (cosine < 0) {  // q and -q are the same rotation: take the shorter arc
    end = Scaled(b, -1.0f);
    cosine = -cosine;
  }
  double wa = 1.0 - t, wb = t;
  if (cosine < nearlySameCosine) {
    const double angle = std::acos(cosine);
    const double sine = std::sin(angle);
    wa = std::sin((1.0 - t) * angle) / sine;
    wb = std::sin(t * angle) / sine;
  }
  return Sum(Scaled(a, static_cast<float>(wa)), Scaled(end, static_cast<float>(wb))).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const Quaternion end = Dot(a, b) < 0 ? Scaled(b, -1.0f) : b;
  return Sum(Scaled(a, 1.0f - t), Scaled(end, t)).Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0 || maxDegrees >= angle) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace qd
