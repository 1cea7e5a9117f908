#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavTriangle.h"

namespace qd {

// Triangles with a normal per corner, in the shape's own space [world units].
struct ShapeMesh {
  struct Vertex {
    Vector3 position;
    Vector3 normal;  // unit length, pointing out of the shape
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  // Shapes of size 1 around the origin (a unit box, a sphere of diameter 1, ...), so a scale
  // gives them their size.
  static ShapeMesh Box();
  static ShapeMesh Sphere(int segments = 20, int rings = 12);
  static ShapeMesh Cylinder(int segments = 20);
  // Diameter 1 and height `heightOverDiameter` (at least 1) along y: rounded ends keep round
  // whatever the height, so each height ratio has its own mesh.
  static ShapeMesh Capsule(float heightOverDiameter, int segments = 20, int rings = 6);
  static ShapeMesh Quad();  // on the x-z plane, facing +y
  // Floor triangles as given, each facing up (a triangle wound the other way is turned).
  static ShapeMesh Floor(const std::vector<NavTriangle>& triangles);
};

}  // namespace qd
