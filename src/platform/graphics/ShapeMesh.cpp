/*
 * Builds triangle meshes with a normal at each vertex, for unit shapes and for floor triangles.
 * Box and quad go through AddQuad; the round sides of sphere, cylinder and capsule are first
 * written as a profile, which AddRevolution turns about y. The helpers that append to a mesh
 * number their indices from its current vertex count, so pieces can follow one another in one
 * mesh.
 */
#include "platform/graphics/ShapeMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace qd {

namespace {

// The corners must go round the edge in order: the two triangles share the diagonal from corner 0
// to corner 2.
void AddQuad(ShapeMesh& mesh, const Vector3 corners[4], const Vector3& normal) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corners[i], normal});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about y: `profile` gives (radius, height, normal's radial part,
// normal's y part) from bottom to top; each profile point is a ring.
struct ProfilePoint {
  float radius;
  float y;
  float normalRadial;
  float normalY;
};

void AddRevolution(ShapeMesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  // One vertex more than there are segments: the last sits where the first does but has its own
  // index, so `s + 1` needs no wrapping.
  const auto ring = static_cast<uint32_t>(segments + 1);
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2 * MathUtil::Pi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(angle), sn = std::sin(angle);
      mesh.vertices.push_back({{p.radius * c, p.y, p.radius * sn},
                               Vector3{p.normalRadial * c, p.normalY, p.normalRadial * sn}.Normalized()});
    }
  // Comparing `r + 1` keeps an empty profile out; `size() - 1` would wrap round to a huge unsigned
  // number.
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // With 20 segments a ring has 21 vertices, so r = 1, s = 2 gives offsets 23, 24, 44 and 45
      // from the base.
      const uint32_t a = base + r * ring + s, b = a + 1, c = a + ring, d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
}

// The rim repeats positions of the cylinder's side with normals along y, which keeps the edge
// sharp. It meets the side only when both use the same `segments`.
void AddCap(ShapeMesh& mesh, float y, float normalY, int segments) {
  const auto center = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0, y, 0}, {0, normalY, 0}});
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2 * MathUtil::Pi * static_cast<float>(s) / static_cast<float>(segments);
    mesh.vertices.push_back({{0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, {0, normalY, 0}});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
    mesh.indices.insert(mesh.indices.end(), {center, center + 1 + s, center + 2 + s});
}

// Quarter circle points of a hemisphere of radius 0.5 whose flat side is at `y`, from the
// equator to the pole (`up`) or from the pole to the equator (down).
void AddHemisphereProfile(std::vector<ProfilePoint>& profile, float y, bool up, int rings) {
  for (int i = 0; i <= rings; ++i) {
    // Going down, k counts backwards so heights still rise: with y = -0.5 the first point is the
    // pole at height -1, the last the equator at -0.5.
    const int k = up ? i : rings - i;
    const float phi = 0.5f * MathUtil::Pi * static_cast<float>(k) / static_cast<float>(rings);
    const float sy = up ? std::sin(phi) : -std::sin(phi);
    profile.push_back({0.5f * std::cos(phi), y + 0.5f * sy, std::cos(phi), sy});
  }
}

}  // namespace

ShapeMesh ShapeMesh::Box() {
  ShapeMesh mesh;
  const float h = 0.5f;
  const Vector3 faces[6][4] = {
      {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}},
      {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}},
      {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}},
  };
  const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                              Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
  for (int f = 0; f < 6; ++f) AddQuad(mesh, faces[f], normals[f]);
  return mesh;
}

ShapeMesh ShapeMesh::Sphere(int segments, int rings) {
  ShapeMesh mesh;
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    // The first and last rings have radius 0 (up to rounding), so their vertices share the pole's
    // position.
    const float theta = MathUtil::Pi * static_cast<float>(r) / static_cast<float>(rings);  // from the bottom pole
    const float ny = -std::cos(theta), nr = std::sin(theta);
    profile.push_back({0.5f * nr, 0.5f * ny, nr, ny});
  }
  AddRevolution(mesh, profile, segments);
  return mesh;
}

ShapeMesh ShapeMesh::Cylinder(int segments) {
  ShapeMesh mesh;
  AddRevolution(mesh, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
  AddCap(mesh, -0.5f, -1, segments);
  AddCap(mesh, 0.5f, 1, segments);
  return mesh;
}

ShapeMesh ShapeMesh::Capsule(float heightOverDiameter, int segments, int rings) {
  // A ratio of 2 gives 0.5: flat sides at -0.5 and 0.5, poles at -1 and 1. Ratios below 1 count as
  // 1, which gives a sphere.
  const float half = std::max(heightOverDiameter, 1.0f) * 0.5f - 0.5f;  // centre to a hemisphere's flat side
  std::vector<ProfilePoint> profile;
  AddHemisphereProfile(profile, -half, false, rings);
  // The lower half must come first. The two equators then follow each other in the profile, and
  // the band between them becomes the straight side.
  AddHemisphereProfile(profile, half, true, rings);
  ShapeMesh mesh;
  AddRevolution(mesh, profile, segments);
  return mesh;
}

ShapeMesh ShapeMesh::Quad() {
  ShapeMesh mesh;
  const Vector3 corners[4] = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
  AddQuad(mesh, corners, Vector3::Up());
  return mesh;
}

ShapeMesh ShapeMesh::Floor(const std::vector<NavTriangle>& triangles) {
  ShapeMesh mesh;
  for (const NavTriangle& t : triangles) {
    Vector3 normal = Vector3::Cross(t.b - t.a, t.c - t.a);
    // This has to come before Normalized(), as a zero vector has no direction.
    if (normal.SqrMagnitude() == 0) continue;  // no area, nothing to see
    if (normal.y < 0) normal = -normal;
    normal = normal.Normalized();
    // Triangles share no vertices, so each keeps its own flat normal.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (const Vector3& p : {t.a, t.b, t.c}) mesh.vertices.push_back({p, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
  }
  return mesh;
}

}  // namespace qd
