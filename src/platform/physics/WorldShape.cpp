/*
 * Builds spheres, boxes and capsules in world space, gives their axis-aligned bounds and tests two
 * of them for overlap. Overlap puts the pair in a fixed order of kinds and then picks the one test
 * written for that pair. Tests with a round shape compare a squared distance with a squared reach,
 * which avoids square roots; two boxes are tested by projection on axes. Shapes that just touch
 * count as overlapping. The functions share no state.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qd {

namespace {

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

// Projects p on the line and clamps the parameter to the segment. With a at 0 and b at 4 on the x
// axis, a p at x = 6 gives 24 / 16 = 1.5, clamped to 1, which is b.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  // A segment of no length would divide by zero below; its one point is the answer.
  if (len2 <= 0) return a;
  return a + ab * Clamp(Vector3::Dot(p - a, ab) / len2, 0, 1);
}

// Squared distance between segments p1q1 and p2q2: the closest pair of parameters on the two
// lines, clamped to the segments one after the other; points (zero-length segments) included.
float SegmentSegmentSqr(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = d1.SqrMagnitude();
  const float e = d2.SqrMagnitude();
  const float f = Vector3::Dot(d2, r);
  float s = 0;
  float t = 0;
  // Two points: their difference is the whole distance, and neither length may be used as a
  // divisor.
  if (a <= 0 && e <= 0) return r.SqrMagnitude();
  if (a <= 0) {
    t = Clamp(f / e, 0, 1);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= 0) {
      s = Clamp(-c / a, 0, 1);
    } else {
      const float b = Vector3::Dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments have no single closest pair and a zero denominator, so s starts at 0 and
      // t is worked out from it.
      s = denom > 0 ? Clamp((b * f - c * e) / denom, 0, 1) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        // Once t is held at an end of the second segment, the old s no longer fits, so that end is
        // projected on the first segment again.
        s = Clamp(-c / a, 0, 1);
      } else if (t > 1) {
        t = 1;
        // The same for the far end: at t = 1 the projection gains b, so s is (b - c) / a.
        s = Clamp((b - c) / a, 0, 1);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// Measures the point along each box axis and adds up only what sticks out past the half edge. A
// point 3 along an axis with half edge 1 adds 4; a point inside gives 0.
float PointBoxSqr(const Vector3& p, const WorldShape& box) {
  const Vector3 d = p - box.center;
  const float half[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    const float along = Vector3::Dot(d, box.axes[i]);
    const float outside = std::fabs(along) - half[i];
    if (outside > 0) sum += outside * outside;
  }
  return sum;
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
  return PointBoxSqr(sphere.center, box) <= sphere.radius * sphere.radius;
}

// The squared distance from a point of the segment to the box is convex along the segment, so
// a golden-section search finds its least value; 60 rounds narrow the span to ~1e-12 of it.
bool CapsuleBox(const WorldShape& capsule, const WorldShape& box) {
  const Vector3 a = capsule.segmentA;
  const Vector3 ab = capsule.segmentB - capsule.segmentA;
  auto f = [&](float t) { return PointBoxSqr(a + ab * t, box); };
  const float r2 = capsule.radius * capsule.radius;
  // The search below samples only inner points, so the two ends are tested on their own first.
  if (f(0) <= r2 || f(1) <= r2) return true;
  constexpr float invPhi = 0.6180339887f;
  float lo = 0;
  float hi = 1;
  float x1 = hi - invPhi * (hi - lo);
  float x2 = lo + invPhi * (hi - lo);
  float f1 = f(x1);
  float f2 = f(x2);
  for (int i = 0; i < 60 && hi - lo > 1e-7f; ++i) {
    // The least distance itself is not needed: one sample within the radius settles the answer.
    if (f1 <= r2 || f2 <= r2) return true;
    // The lower sample shows which outer part can be dropped. The golden ratio lets the other
    // sample be reused, so a round costs one new evaluation: from 0.382 and 0.618, dropping the
    // top moves them to 0.236 and 0.382.
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - invPhi * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + invPhi * (hi - lo);
      f2 = f(x2);
    }
  }
  return std::min(f1, f2) <= r2;
}

// Separating axis test over the 15 axes of two oriented boxes (Gottschalk's form). The small
// term keeps near-parallel edge pairs from inventing a separating axis.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  constexpr float slack = 1e-6f;
  const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  float rot[3][3];
  float absRot[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Holds b's axes as seen from a, so the projections below need no further vector work.
      rot[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
      absRot[i][j] = std::fabs(rot[i][j]) + slack;
    }
  const Vector3 d = b.center - a.center;
  const float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absRot[i][0] + eb[1] * absRot[i][1] + eb[2] * absRot[i][2];
    // a's face axes: the boxes are apart when the centre distance exceeds both reaches. Aligned
    // boxes with half edges of 1 are apart at 2.5, since 2.5 > 1 + 1.
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  // b's face axes, with the centre offset turned into b's frame through the same matrix.
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absRot[0][j] + ea[1] * absRot[1][j] + ea[2] * absRot[2][j];
    const float proj = t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j];
    if (std::fabs(proj) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    // Cross products of one edge from each box. Such an axis is at right angles to both edges, so
    // those edges add nothing and just two half extents per box remain.
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absRot[i2][j] + ea[i2] * absRot[i1][j];
      const float rb = eb[j1] * absRot[i][j2] + eb[j2] * absRot[i][j1];
      const float proj = t[i2] * rot[i1][j] - t[i1] * rot[i2][j];
      if (std::fabs(proj) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
  WorldShape shape;
  shape.kind = Kind::Sphere;
  shape.center = center;
  shape.radius = radius;
  return shape;
}

WorldShape WorldShape::Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
  WorldShape shape;
  shape.kind = Kind::Box;
  shape.center = center;
  shape.halfExtents = halfExtents;
  // The box tests project on these as unit vectors, so the rotation has to be of unit length.
  shape.axes[0] = rotation * Vector3::Right();
  shape.axes[1] = rotation * Vector3::Up();
  shape.axes[2] = rotation * Vector3::Forward();
  return shape;
}

WorldShape WorldShape::Capsule(const Vector3& segmentA, const Vector3& segmentB, float radius) {
  WorldShape shape;
  shape.kind = Kind::Capsule;
  shape.segmentA = segmentA;
  shape.segmentB = segmentB;
  // The capsule tests work from the segment ends; the middle is filled in as well so that each
  // kind has a centre.
  shape.center = (segmentA + segmentB) * 0.5f;
  shape.radius = radius;
  return shape;
}

void WorldShape::Bounds(Vector3& min, Vector3& max) const {
  switch (kind) {
    case Kind::Sphere: {
      const Vector3 r{radius, radius, radius};
      min = center - r;
      max = center + r;
      return;
    }
    case Kind::Box: {
      Vector3 extent;
      const float half[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
      for (int i = 0; i < 3; ++i) {
        // Each box axis adds its share to each world axis. A cube with half edges of 1 turned 45
        // degrees about z reaches 0.707 + 0.707 = 1.414 along x.
        extent.x += std::fabs(axes[i].x) * half[i];
        extent.y += std::fabs(axes[i].y) * half[i];
        extent.z += std::fabs(axes[i].z) * half[i];
      }
      min = center - extent;
      max = center + extent;
      return;
    }
    case Kind::Capsule: {
      const Vector3 r{radius, radius, radius};
      // The ends can lie in either order on each axis, so the lower and upper values are picked
      // per component before the radius widens them.
      min = Vector3{std::min(segmentA.x, segmentB.x), std::min(segmentA.y, segmentB.y),
                    std::min(segmentA.z, segmentB.z)} -
            r;
      max = Vector3{std::max(segmentA.x, segmentB.x), std::max(segmentA.y, segmentB.y),
                    std::max(segmentA.z, segmentB.z)} +
            r;
      return;
    }
  }
}

bool WorldShape::Overlap(const WorldShape& a, const WorldShape& b) {
  // One order per pair of kinds: the lower kind first.
  if (a.kind > b.kind) return Overlap(b, a);
  if (a.kind == Kind::Sphere) {
    switch (b.kind) {
      case Kind::Sphere: {
        const float reach = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() <= reach * reach;
      }
      case Kind::Box:
        return SphereBox(a, b);
      case Kind::Capsule: {
        const float reach = a.radius + b.radius;
        return (a.center - ClosestOnSegment(a.center, b.segmentA, b.segmentB)).SqrMagnitude() <= reach * reach;
      }
    }
  }
  // The arguments are swapped for the mixed pair because CapsuleBox takes the capsule first, while
  // the ordering above put the box first.
  if (a.kind == Kind::Box) return b.kind == Kind::Box ? BoxBox(a, b) : CapsuleBox(b, a);
  // Only two capsules are left here: they overlap when their core segments come within the sum of
  // the radii.
  const float reach = a.radius + b.radius;
  return SegmentSegmentSqr(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= reach * reach;
}

}  // namespace qd
