/*
 * Checks generated meshes by their geometry alone: extents, normals and indices of the unit
 * shapes, and the upward normals of a floor built from navigation triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/ShapeMesh.h"

namespace qd::test {
namespace {

// Every unit shape is closed around the origin within a box of `half` extents, with unit
// normals pointing away from its middle and indices in range.
TEST(ShapeMeshTest, UnitShapesFitTheirSizeWithOutwardNormals) {
  struct Case {
    std::string name;
    ShapeMesh mesh;
    Vector3 half;
  };
  // A capsule of height 0.3 would be lower than its own round ends, so its half height stays at
  // the radius, 0.5, while height 2 gives 1.
  const std::vector<Case> cases{
      {"box", ShapeMesh::Box(), {0.5f, 0.5f, 0.5f}},
      {"sphere", ShapeMesh::Sphere(), {0.5f, 0.5f, 0.5f}},
      {"cylinder", ShapeMesh::Cylinder(), {0.5f, 0.5f, 0.5f}},
      {"capsule", ShapeMesh::Capsule(2), {0.5f, 1, 0.5f}},
      {"short capsule", ShapeMesh::Capsule(0.3f), {0.5f, 0.5f, 0.5f}},
      {"quad", ShapeMesh::Quad(), {0.5f, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.mesh.indices.empty());
    EXPECT_EQ(c.mesh.indices.size() % 3, 0u);
    Vector3 reach;
    for (const ShapeMesh::Vertex& v : c.mesh.vertices) {
      EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4f);
      // The shapes are centred on the origin, so an outward normal never points against its
      // position. Faces through the origin, as in the quad, give 0, hence the small negative
      // tolerance.
      EXPECT_GE(Vector3::Dot(v.normal, v.position), -1e-4f);
      reach = {std::max(reach.x, std::fabs(v.position.x)), std::max(reach.y, std::fabs(v.position.y)),
               std::max(reach.z, std::fabs(v.position.z))};
    }
    EXPECT_NEAR(reach.x, c.half.x, 1e-4f);
    EXPECT_NEAR(reach.y, c.half.y, 1e-4f);
    EXPECT_NEAR(reach.z, c.half.z, 1e-4f);
    for (uint32_t index : c.mesh.indices) EXPECT_LT(index, c.mesh.vertices.size());
  }
}

TEST(ShapeMeshTest, FloorTrianglesFaceUpWhicheverWayTheyWindAndFlatOnesGo) {
  const std::vector<NavTriangle> triangles{
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},  // no area
  };
  const ShapeMesh floor = ShapeMesh::Floor(triangles);
  // Two triangles with three vertices each; the third has its corners on one line, so it has no
  // normal and adds nothing.
  ASSERT_EQ(floor.vertices.size(), 6u);
  for (const ShapeMesh::Vertex& v : floor.vertices) EXPECT_NEAR(v.normal.y, 1, 1e-5f);
}

}  // namespace
}  // namespace qd::test
