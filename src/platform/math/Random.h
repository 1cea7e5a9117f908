#pragma once
#include <cstdint>
#include <random>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qd {

// The game's one seeded random source. std::mt19937 supplies the raw bits; the mapping to
// ranges is ours, so a seed gives the same draws with every standard library.
class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine(seed) {}
  void Seed(uint32_t seed) { engine.seed(seed); }

  // Uniform in [minInclusive, maxExclusive), without modulo bias; minInclusive when
  // maxExclusive <= minInclusive. Any int32 range works, the full one included.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform over [min, max], both bounds reachable. Also fine when min > max.
  float Range(float min, float max);
  // Uniform over [0, 1], both bounds reachable.
  float Value() { return UnitFromBits(NextBits()); }
  // Uniform inside (or on) the unit circle / sphere, and uniform on the sphere's surface.
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

  // The raw 32 bits behind every draw.
  uint32_t NextBits() { return static_cast<uint32_t>(engine()); }
  // The mappings from raw bits, for checking their extremes: the top 24 bits as an even grid
  // over [0, 1] (0 and 0xFFFFFFFF give exactly 0 and 1), and that grid spread over [min, max].
  static float UnitFromBits(uint32_t bits);
  static float RangeFromBits(uint32_t bits, float min, float max);

 private:
  std::mt19937 engine;
};

}  // namespace qd
