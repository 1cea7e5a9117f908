/*
 * Gathers floor and wall geometry for a navigation mesh. Floors and walls share one vertex list
 * but keep separate triangle index lists, and a wall that covers some area seen from above also
 * leaves a footprint: its convex outline and height range. Boxes arrive as eight corners in the
 * bit order of BoxCorners, which the face table relies on. Check then looks over what was
 * gathered: there must be some floor, and each coordinate must be finite.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/Transform.h"

namespace qd {
namespace {

// Convex outline of points in the xz plane, counter-clockwise (monotone chain).
std::vector<Vector3> OutlineFromAbove(std::vector<Vector3> points) {
  std::sort(points.begin(), points.end(),
            [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto turn = [](const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::vector<Vector3> hull(points.size() * 2);
  size_t k = 0;
  // Popping on zero as well as on right turns drops collinear and repeated points, so the eight
  // corners of an upright box, which coincide in pairs from above, leave four.
  for (const Vector3& p : points) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The way back starts at the last point of the first chain, and `lower` keeps it from popping
  // into that chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back ends on the starting point again, so that last entry is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// The faces of a box by corner index, two triangles each.
constexpr int boxTriangles[12][3] = {{0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}, {0, 4, 5}, {0, 5, 1},
                                     {2, 3, 7}, {2, 7, 6}, {0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}};

}  // namespace

NavMeshBuilder::NavMeshBuilder(const Settings& settings) : settings(settings) {}

NavMeshBuilder::Box NavMeshBuilder::BoxCorners(const Transform& transform, const Vector3& center, const Vector3& size) {
  Box box;
  for (int i = 0; i < 8; ++i) {
    const Vector3 offset{(i & 1) ? size.x / 2 : -size.x / 2, (i & 2) ? size.y / 2 : -size.y / 2,
                         (i & 4) ? size.z / 2 : -size.z / 2};
    box[static_cast<size_t>(i)] = transform.TransformPoint(center + offset);
  }
  return box;
}

int NavMeshBuilder::AddVertex(const Vector3& v) {
  vertices.insert(vertices.end(), {v.x, v.y, v.z});
  return static_cast<int>(vertices.size() / 3) - 1;
}

void NavMeshBuilder::AddFloorTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Recast finds the walkable side from the winding: face every floor triangle up.
  const bool up = Vector3::Cross(b - a, c - a).y >= 0;
  const int ia = AddVertex(a);
  // Swapping b and c reverses the winding: (0,0,0), (1,0,0), (0,0,1) gives a cross product with y
  // = -1, so c is stored before b.
  const int ib = AddVertex(up ? b : c);
  const int ic = AddVertex(up ? c : b);
  floorTriangles.insert(floorTriangles.end(), {ia, ib, ic});
}

void NavMeshBuilder::AddBoxFaces(const Box& box, std::vector<int>& triangles, bool outward) {
  Vector3 middle;
  for (const Vector3& corner : box) middle += corner / 8;
  // Taken before the corners are added, as the face indices count from this box's first vertex.
  const int first = static_cast<int>(vertices.size() / 3);
  for (const Vector3& corner : box) AddVertex(corner);
  for (const auto& face : boxTriangles) {
    int a = face[0], b = face[1], c = face[2];
    if (outward) {
      // Whatever the object's scale does to the winding, each face looks away from the middle.
      const Vector3& pa = box[static_cast<size_t>(a)];
      const Vector3 normal = Vector3::Cross(box[static_cast<size_t>(b)] - pa, box[static_cast<size_t>(c)] - pa);
      // The table winds an unmirrored box inward: 2, 3, 7 on the top has a normal pointing down,
      // so it becomes 2, 7, 3.
      if (Vector3::Dot(normal, pa - middle) < 0) std::swap(b, c);
    }
    triangles.insert(triangles.end(), {first + a, first + b, first + c});
  }
}

void NavMeshBuilder::AddFloorBox(const Box& box) { AddBoxFaces(box, floorTriangles, true); }

void NavMeshBuilder::AddWallBox(const Box& box) {
  AddBoxFaces(box, wallTriangles, false);
  Footprint footprint{{}, box[0].y, box[0].y};
  for (const Vector3& corner : box) {
    footprint.minY = std::min(footprint.minY, corner.y);
    footprint.maxY = std::max(footprint.maxY, corner.y);
  }
  for (const Vector3& corner : OutlineFromAbove({box.begin(), box.end()}))
    footprint.outline.insert(footprint.outline.end(), {corner.x, footprint.minY, corner.z});
  // Three corners make nine floats; an outline that collapses to a line has fewer and leaves no
  // footprint, though the wall's triangles stay.
  if (footprint.outline.size() >= 9) footprints.push_back(std::move(footprint));
}

bool NavMeshBuilder::Check(std::string& error) const {
  if (!HasFloor()) {
    error = "there is no floor";
    return false;
  }
  for (float v : vertices)
    if (!std::isfinite(v)) {
      error = "a floor or wall corner is not a finite number";
      return false;
    }
  return true;
}

}  // namespace qd
