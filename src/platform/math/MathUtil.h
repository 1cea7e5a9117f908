#pragma once
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/math/Vector3.h"

namespace qd {

// Scalar helpers: interpolation, angles, and the integer conversions and 32-bit arithmetic the
// game relies on being exact (halves round to even, division truncates, overflow wraps).
class MathUtil {
 public:
  static constexpr float Pi = std::numbers::pi_v<float>;
  static constexpr float Deg2Rad = Pi / 180.0f;
  static constexpr float Rad2Deg = 180.0f / Pi;
  // The gap between 1 and the next float.
  static constexpr float Epsilon = std::numeric_limits<float>::epsilon();

  // min wins when min > max.
  static float Clamp(float value, float min, float max);
  static int32_t Clamp(int32_t value, int32_t min, int32_t max);
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  // t clamped to 0..1.
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  // Where value lies between a and b, clamped to 0..1; 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  // Steps from current toward target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta);
  // Equal within 1e-6 of the larger magnitude, or within 1e-6 near zero.
  static bool Approximately(float a, float b);
  // 1 for zero and above, -1 below.
  static float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
  // t wrapped into [0, length); length must be positive (0 otherwise).
  static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  static float PingPong(float t, float length);
  // The shortest signed turn from current to target, in degrees in (-180, 180].
  static float DeltaAngle(float currentDegrees, float targetDegrees);

  // Float to integer: the result is clamped to the int32 range and NaN gives 0.
  // Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4), under the default rounding mode.
  static int32_t RoundToInt(float value);
  static int32_t FloorToInt(float value);
  static int32_t CeilToInt(float value);
  // Truncates toward zero like a cast, but never out of range: clamped, NaN gives 0.
  static int32_t ToInt32Clamped(double value);

  // Integer division truncating toward zero. INT32_MIN / -1 wraps to INT32_MIN;
  // throws std::domain_error when b is 0.
  static int32_t DivTrunc(int32_t a, int32_t b);
  // Two's complement 32-bit arithmetic that wraps on overflow.
  static int32_t WrapAdd(int32_t a, int32_t b);
  static int32_t WrapSub(int32_t a, int32_t b);
  static int32_t WrapMul(int32_t a, int32_t b);

  // One frame of an exponential approach: current covers the share clamp01(rate * dt) of the
  // gap to target. rate is per second, dt in seconds (of whichever clock drives the glide).
  static float Glide(float current, float target, float rate, float dt);
  static Vector3 Glide(const Vector3& current, const Vector3& target, float rate, float dt);
};

}  // namespace qd
