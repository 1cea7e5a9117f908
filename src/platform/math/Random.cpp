#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

namespace qd {

float Random::UnitFromBits(uint32_t bits) {
  // 2^24 evenly spaced steps; dividing by the top step makes the last one exactly 1.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::RangeFromBits(uint32_t bits, float min, float max) {
  const float t = UnitFromBits(bits);
  // Weighted sum rather than min + (max - min) * t: exact at both ends, and no overflow of
  // max - min for very wide ranges. Rounding in between may step past a bound: clamp.
  const float value = min * (1.0f - t) + max * t;
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);  // 1 .. 2^32 - 1
  // Accept only the largest multiple of span below 2^32, so every value is equally likely.
  constexpr uint64_t bitsRange = uint64_t{1} << 32;
  const uint64_t accepted = bitsRange - bitsRange % span;
  uint64_t bits = NextBits();
  while (bits >= accepted) bits = NextBits();
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(bits % span));
}

float Random::Range(float min, float max) { return RangeFromBits(NextBits(), min, max); }

Vector2 Random::InsideUnitCircle() {
  // Rejection from the square uses only exact IEEE arithmetic, unlike sin/cos of a random angle.
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    const float sqrLength = p.SqrMagnitude();
    // Points very near the centre have too little direction to scale up.
    if (sqrLength <= 1.0f && sqrLength > 1e-6f) return p / std::sqrt(sqrLength);
  }
}

}  // namespace qd
