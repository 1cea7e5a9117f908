#include "platform/math/Vector3.h"

#include <algorithm>
#include <numbers>

namespace qd {

namespace {
// Below this sine of the angle between two unit vectors, their turning plane is rounding noise.
constexpr float parallelSine = 0.00001f;

// Turns unit vector `from` by `radians` toward unit vector `toward`, which is perpendicular to it.
Vector3 Turn(const Vector3& from, const Vector3& toward, float radians) {
  return from * std::cos(radians) + toward * std::sin(radians);
}
}  // namespace

Vector3 Vector3::Normalized() const {
  const float length = Magnitude();
  return length > minLength ? *this / length : Zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

float Vector3::Angle(const Vector3& a, const Vector3& b) {
  const Vector3 na = a.Normalized();
  const Vector3 nb = b.Normalized();
  if (na == Zero() || nb == Zero()) return 0;
  // atan2 keeps small and near-180 angles accurate where acos of the dot would not.
  const float radians = std::atan2(Cross(na, nb).Magnitude(), Dot(na, nb));
  return radians * (180.0f / std::numbers::pi_v<float>);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float sqrLength = planeNormal.SqrMagnitude();
  if (sqrLength <= minLength * minLength) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sqrLength);
}

Vector3 Vector3::Perpendicular(const Vector3& v) {
  const Vector3 n = v.Normalized();
  if (n == Zero()) return Up();
  // Project out of a reference axis far from n, so the result never degenerates.
  const Vector3 p = std::abs(n.y) < 0.9f ? Up() - n * n.y : Right() - n * n.x;
  return p.Normalized();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 gap = target - current;
  const float distance = gap.Magnitude();
  if (distance <= maxDelta || distance == 0) return target;
  return current + gap * (maxDelta / distance);
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t == 0) return a;
  if (t == 1) return b;
  const float lengthA = a.Magnitude();
  const float lengthB = b.Magnitude();
  if (lengthA <= minLength || lengthB <= minLength) return LerpUnclamped(a, b, t);
  const Vector3 na = a / lengthA;
  const Vector3 nb = b / lengthB;
  const float cosine = Dot(na, nb);
  const Vector3 across = nb - na * cosine;  // b's part perpendicular to a; its length is the sine
  const float sine = across.Magnitude();
  Vector3 direction;
  if (sine > parallelSine) {
    direction = Turn(na, across / sine, std::atan2(sine, cosine) * t);
  } else if (cosine > 0) {
    direction = LerpUnclamped(na, nb, t).Normalized();
  } else {
    direction = Turn(na, Cross(Perpendicular(na), na), std::numbers::pi_v<float> * t);
  }
  return direction * (lengthA + (lengthB - lengthA) * t);
}

}  // namespace qd
