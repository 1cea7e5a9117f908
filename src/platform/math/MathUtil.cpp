/*
 * Stateless scalar maths in which a few primitives carry the rest: PingPong and DeltaAngle build
 * on Repeat, float-to-integer conversions round first and then share one clamping cast, and
 * wrapping arithmetic goes through unsigned values.
 */
#include "platform/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace qd {

float MathUtil::Clamp(float value, float min, float max) {
  // The upper bound goes first so that min has the last word: Clamp(5, 10, 0) drops to 0, then
  // rises to 10.
  if (value > max) value = max;
  return value < min ? min : value;
}

int32_t MathUtil::Clamp(int32_t value, int32_t min, int32_t max) {
  if (value > max) value = max;
  return value < min ? min : value;
}

float MathUtil::InverseLerp(float a, float b, float value) {
  // Avoids 0 / 0. A descending range works as well: from 10 to 0, the value 2.5 gives -7.5 / -10 =
  // 0.75.
  if (a == b) return 0;
  return Clamp01((value - a) / (b - a));
}

float MathUtil::MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on target here prevents overshooting. A negative maxDelta never passes this
  // test and moves away from target.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

bool MathUtil::Approximately(float a, float b) {
  const float scale = std::max({1.0f, std::abs(a), std::abs(b)});
  return std::abs(a - b) <= 1e-6f * scale;
}

float MathUtil::Repeat(float t, float length) {
  // Written as a negation so that a NaN length is caught too.
  if (!(length > 0)) return 0;
  // floor, unlike truncation, also lifts negative input into range: for t = -30 and length 360 it
  // gives -1, hence 330.
  const float wrapped = t - std::floor(t / length) * length;
  // Rounding can land a hair outside [0, length).
  return wrapped >= length || wrapped < 0 ? 0.0f : wrapped;
}

float MathUtil::PingPong(float t, float length) {
  if (!(length > 0)) return 0;
  // A triangle wave with period 2 * length: for t = 7 and length 5, 5 - |7 - 5| = 3.
  return length - std::abs(Repeat(t, length * 2) - length);
}

float MathUtil::DeltaAngle(float currentDegrees, float targetDegrees) {
  const float delta = Repeat(targetDegrees - currentDegrees, 360.0f);
  // Turns beyond half a circle go the other way: from 10 to 350 degrees, 340 becomes -20.
  return delta > 180.0f ? delta - 360.0f : delta;
}

int32_t MathUtil::RoundToInt(float value) { return ToInt32Clamped(std::nearbyint(value)); }

int32_t MathUtil::FloorToInt(float value) { return ToInt32Clamped(std::floor(value)); }

int32_t MathUtil::CeilToInt(float value) { return ToInt32Clamped(std::ceil(value)); }

int32_t MathUtil::ToInt32Clamped(double value) {
  constexpr auto lowest = std::numeric_limits<int32_t>::min();
  constexpr auto highest = std::numeric_limits<int32_t>::max();
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value <= lowest) return lowest;
  if (value >= highest) return highest;
  return static_cast<int32_t>(value);
}

int32_t MathUtil::DivTrunc(int32_t a, int32_t b) {
  if (b == 0) throw std::domain_error("integer division by zero");
  if (b == -1) return WrapSub(0, a);  // the one quotient that overflows: INT32_MIN / -1
  return a / b;
}

// Unsigned arithmetic wraps by definition, and since C++20 converting back is modular too.
int32_t MathUtil::WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t MathUtil::WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t MathUtil::WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Lerp clamps the share, so a long frame lands on target instead of passing it: rate 10 with dt
// 0.2 gives 2, cut to 1.
float MathUtil::Glide(float current, float target, float rate, float dt) { return Lerp(current, target, rate * dt); }

Vector3 MathUtil::Glide(const Vector3& current, const Vector3& target, float rate, float dt) {
  return Vector3::Lerp(current, target, rate * dt);
}

}  // namespace qd
