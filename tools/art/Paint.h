#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "tools/art/Rgba.h"
#include "tools/art/Vec2.h"

namespace qd::tools {

// The colour a fill puts at each point: one colour or a gradient.
class Paint {
 public:
  using Stops = std::vector<std::pair<float, Rgba>>;  // positions 0..1, ascending

  explicit Paint(std::function<Rgba(Vec2)> at) : at(std::move(at)) {}
  Paint(const Rgba& colour) : at([colour](Vec2) { return colour; }) {}  // a colour paints itself
  Rgba operator()(Vec2 p) const { return at(p); }

  // From `from` (position 0) to `to` (position 1), constant beyond both ends.
  static Paint Linear(Vec2 from, Vec2 to, Stops stops);
  static Paint Linear(Vec2 from, Vec2 to, const Rgba& a, const Rgba& b) { return Linear(from, to, {{0, a}, {1, b}}); }
  // Position 0 at `centre`, 1 at `radius` pixels away.
  static Paint Radial(Vec2 centre, float radius, Stops stops);
  static Paint Radial(Vec2 centre, float radius, const Rgba& a, const Rgba& b) {
    return Radial(centre, radius, {{0, a}, {1, b}});
  }

  static Rgba Sample(const Stops& stops, float t);

 private:
  std::function<Rgba(Vec2)> at;
};

}  // namespace qd::tools
