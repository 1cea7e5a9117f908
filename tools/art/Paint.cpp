/*
 * Builds gradients as closures that reduce a point to a position t and look up its colour in
 * Sample. Linear projects the point on an axis, Radial measures its distance from a centre.
 */
#include "tools/art/Paint.h"

#include <algorithm>

namespace qd::tools {

// Finds the first stop at or after t and blends from the one before it, so stops must ascend. With
// stops at 0 and 1, t = 0.25 is smoothed to 0.156. Two stops at the same position make a hard
// edge.
Rgba Paint::Sample(const Stops& stops, float t) {
  if (stops.empty()) return Rgba::White();
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      const float span = stops[i].first - stops[i - 1].first;
      const float k = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
      // Smoothed so the bands between stops show no ridges.
      return Rgba::Mix(stops[i - 1].second, stops[i].second, k * k * (3 - 2 * k));
    }
  }
  return stops.back().second;
}

Paint Paint::Linear(Vec2 from, Vec2 to, Stops stops) {
  const Vec2 axis = to - from;
  // The floor avoids dividing by zero when both ends coincide; every point then gets position 0.
  const float lengthSquared = std::max(axis.Dot(axis), 1e-6f);
  return Paint([=, stops = std::move(stops)](Vec2 p) { return Sample(stops, (p - from).Dot(axis) / lengthSquared); });
}

Paint Paint::Radial(Vec2 centre, float radius, Stops stops) {
  return Paint([=, stops = std::move(stops)](Vec2 p) { return Sample(stops, (p - centre).Length() / radius); });
}

}  // namespace qd::tools
