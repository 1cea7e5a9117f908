#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/graphics/Matrix4.h"
#include "platform/math/Color.h"

namespace qd {

class NavMeshSurface;
class World;

// What the world looks like this frame, as a renderer needs it: every shape to draw with its
// object-to-world matrix and colour. Built from the enabled MeshRenderers and navigation floors
// and walls on objects active in the hierarchy; nothing inactive, disabled or destroyed.
class WorldDrawList {
 public:
  // Unit meshes (see ShapeMesh) a renderer keeps; FloorTriangles is one surface's own mesh.
  enum class Mesh : int32_t { Box, Sphere, Cylinder, Capsule, Quad, FloorTriangles };

  struct Item {
    Mesh mesh = Mesh::Box;
    float capsuleRatio = 1;           // Capsule: height over diameter
    Ref<NavMeshSurface> surface;      // FloorTriangles: whose triangles
    Matrix4 model;                    // the unit mesh to world space
    Color color;
  };

  // Floors and walls drawn where no MeshRenderer of shape NavGeometry on their object colours them.
  static constexpr Color defaultFloorColor{0.46f, 0.44f, 0.40f, 1};
  static constexpr Color defaultWallColor{0.30f, 0.29f, 0.28f, 1};

  // Replaces the items with what `world` shows now, in creation order.
  void Build(const World& world);

  const std::vector<Item>& Items() const { return items; }

 private:
  std::vector<Item> items;
};

}  // namespace qd
