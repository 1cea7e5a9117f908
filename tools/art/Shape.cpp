/*
 * Builds regions as closures that return a signed distance for a point. The factories make basic
 * shapes; the combining methods wrap copies of the operands' closures, so a result does not depend
 * on its operands staying alive. Transforms leave the shape alone and move the sample point the
 * opposite way. Values should stay close to real pixel distances, because outlines, growth and
 * edge smoothing add to or compare them directly.
 */
#include "tools/art/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qd::tools {

namespace {

constexpr float pi = 3.14159265358979f;

// Projects p on the segment and clamps to its ends. For a = (0,0), b = (10,0) and p = (13,4), t is
// cut from 1.3 to 1 and the distance is 5. A segment of zero length acts as the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = ab.Dot(ab);
  const float t = lengthSquared > 0 ? std::clamp((p - a).Dot(ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).Length();
}

}  // namespace

Shape Shape::Disc(Vec2 centre, float radius) {
  return Shape([=](Vec2 p) { return (p - centre).Length() - radius; });
}

Shape Shape::Ellipse(Vec2 centre, float radiusX, float radiusY) {
  // A close approximation of the true distance, exact on the axes.
  return Shape([=](Vec2 p) {
    const Vec2 q = p - centre;
    // k0 is 1 on the edge, and k0 / k1 scales the excess back to pixels: with radii 4 and 2, the
    // point (6,0) from the centre has k0 = 1.5 and k1 = 0.375, giving 2.
    const float k0 = Vec2{q.x / radiusX, q.y / radiusY}.Length();
    const float k1 = Vec2{q.x / (radiusX * radiusX), q.y / (radiusY * radiusY)}.Length();
    // At the centre the formula would be 0 / 0; the nearest edge lies at the smaller radius.
    if (k1 == 0) return -std::min(radiusX, radiusY);
    return k0 * (k0 - 1.0f) / k1;
  });
}

Shape Shape::RoundRect(Vec2 topLeft, Vec2 size, float cornerRadius) {
  const Vec2 half = size * 0.5f;
  const Vec2 centre = topLeft + half;
  const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  return Shape([=](Vec2 p) {
    // qx and qy measure from an inner rectangle shrunk by r; taking r off again at the end rounds
    // the corners. A 20 by 10 box at the origin with r = 2 and the point (22,11) gives 4 and 3, so
    // 5 - 2 = 3. Inside, the larger of the two picks the nearest side.
    const float qx = std::abs(p.x - centre.x) - half.x + r;
    const float qy = std::abs(p.y - centre.y) - half.y + r;
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
  });
}

Shape Shape::Segment(Vec2 a, Vec2 b, float width) {
  return Shape([=](Vec2 p) { return SegmentDistance(p, a, b) - width * 0.5f; });
}

Shape Shape::Polyline(const std::vector<Vec2>& points, float width) {
  return Shape([=](Vec2 p) {
    // With fewer than two points this huge value stays, so the shape is empty.
    float best = std::numeric_limits<float>::max();
    for (size_t i = 1; i < points.size(); ++i) best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
    return best - width * 0.5f;
  });
}

Shape Shape::Polygon(std::vector<Vec2> points) {
  return Shape([points = std::move(points)](Vec2 p) {
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    // j starts at the last point, so the closing edge is included. The crossing test compares y
    // strictly on both ends, which counts a shared corner once and passes over horizontal edges
    // before their zero height could be a divisor.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec2 a = points[j], b = points[i];
      best = std::min(best, SegmentDistance(p, a, b));
      // Even-odd crossing test on a ray towards +x.
      if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -best : best;
  });
}

Shape Shape::Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotation) {
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    // Minus a quarter turn puts the first tip at the top, since y points down. Five points give
    // ten corners, 36 degrees apart.
    const float angle = rotation - pi / 2 + static_cast<float>(i) * pi / static_cast<float>(points);
    const float radius = i % 2 == 0 ? outerRadius : innerRadius;
    corners.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  return Polygon(std::move(corners));
}

// The width straddles the radius: radius 10 and width 4 cover 8 to 12 from the centre.
Shape Shape::Ring(Vec2 centre, float radius, float width) { return Disc(centre, radius).Outline(width); }

Shape Shape::Arc(Vec2 centre, float radius, float width, float from, float to) {
  const Vec2 a = centre + Vec2{std::cos(from), std::sin(from)} * radius;
  const Vec2 b = centre + Vec2{std::cos(to), std::sin(to)} * radius;
  return Shape([=](Vec2 p) {
    const Vec2 q = p - centre;
    // atan2 returns -pi to pi, so the angle is shifted into the turn that starts at `from`. With
    // from = 3 and to = 4, an angle of -2.5 becomes 3.78 and lies on the arc. `to` must not be
    // below `from`.
    float angle = std::atan2(q.y, q.x);
    while (angle < from) angle += 2 * pi;
    while (angle > from + 2 * pi) angle -= 2 * pi;
    if (angle <= to) return std::abs(q.Length() - radius) - width * 0.5f;
    // Past the arc's end the nearer end point counts, which gives round caps.
    return std::min((p - a).Length(), (p - b).Length()) - width * 0.5f;
  });
}

Shape Shape::HalfPlane(Vec2 a, Vec2 b) {
  const Vec2 direction = (b - a).Normalised();
  // The direction has unit length, so the cross product is a distance in pixels. a and b must
  // differ, or it is 0 everywhere.
  return Shape([=](Vec2 p) { return direction.Cross(p - a); });
}

Shape Shape::Union(const Shape& other) const {
  return Shape([a = distance, b = other.distance](Vec2 p) { return std::min(a(p), b(p)); });
}

Shape Shape::Intersect(const Shape& other) const {
  return Shape([a = distance, b = other.distance](Vec2 p) { return std::max(a(p), b(p)); });
}

Shape Shape::Subtract(const Shape& other) const {
  // Negating b swaps its inside and outside, so this is an intersection with everything but b.
  return Shape([a = distance, b = other.distance](Vec2 p) { return std::max(a(p), -b(p)); });
}

Shape Shape::SmoothUnion(const Shape& other, float radius) const {
  return Shape([a = distance, b = other.distance, radius](Vec2 p) {
    const float da = a(p), db = b(p);
    // h weighs the two: once the distances differ by `radius` or more, this is the plain minimum.
    // Where they are equal it goes radius / 4 lower: 2 and 2 with radius 4 give 1. `radius` must
    // not be 0.
    const float h = std::clamp(0.5f + 0.5f * (db - da) / radius, 0.0f, 1.0f);
    return db + (da - db) * h - radius * h * (1 - h);
  });
}

Shape Shape::Grown(float amount) const {
  return Shape([a = distance, amount](Vec2 p) { return a(p) - amount; });
}

Shape Shape::Outline(float width) const {
  return Shape([a = distance, width](Vec2 p) { return std::abs(a(p)) - width * 0.5f; });
}

Shape Shape::Moved(Vec2 offset) const {
  return Shape([a = distance, offset](Vec2 p) { return a(p - offset); });
}

Shape Shape::Rotated(float radians, Vec2 pivot) const {
  return Shape([a = distance, radians, pivot](Vec2 p) { return a(pivot + (p - pivot).Rotated(-radians)); });
}

Shape Shape::Scaled(float factor, Vec2 pivot) const {
  // Multiplying by the factor keeps the slope at 1 per pixel. A disc of radius 5 doubled about its
  // centre, sampled 14 away, gives (7 - 5) * 2 = 4. The factor must be positive.
  return Shape([a = distance, factor, pivot](Vec2 p) { return a(pivot + (p - pivot) / factor) * factor; });
}

Shape Shape::MirroredUnion(float axis) const {
  // Reflects the sample point: with the axis at 50, x = 70 also looks up x = 30.
  return Shape([a = distance, axis](Vec2 p) { return std::min(a(p), a(Vec2{2 * axis - p.x, p.y})); });
}

}  // namespace qd::tools
