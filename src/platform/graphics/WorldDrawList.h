#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/graphics/Matrix4.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qd {

class Camera;
class NavMeshSurface;
class ParticleEmitter;
class Sprite;
class World;

// What the world looks like this frame, as a renderer needs it: every shape to draw with its
// object-to-world matrix and colour, and every sprite turned towards the camera. Built from the
// enabled MeshRenderers, SpriteRenderers and navigation floors and walls on objects active in
// the hierarchy; nothing inactive, disabled or destroyed.
class WorldDrawList {
 public:
  // Unit meshes (see ShapeMesh) a renderer keeps; FloorTriangles is one surface's own mesh.
  enum class Mesh : int32_t { Box, Sphere, Cylinder, Capsule, Quad, FloorTriangles };

  struct Item {
    Mesh mesh = Mesh::Box;
    float capsuleRatio = 1;       // Capsule: height over diameter
    Ref<NavMeshSurface> surface;  // FloorTriangles: whose triangles
    Matrix4 model;                // the unit mesh to world space
    Color color;
    const Sprite* texture = nullptr;  // repeated over the shape; valid until the next Build
    float tileSize = 2;               // [world units] one repeat of `texture`
  };

  // A point light as it shines this frame.
  struct Light {
    Vector3 position;  // [world units]
    Color color;
    float strength = 1;  // intensity, flicker included
    float range = 5;     // [world units]
  };

  // Floors and walls drawn where no MeshRenderer of shape NavGeometry on their object colours them.
  static constexpr Color defaultFloorColor{0.46f, 0.44f, 0.40f, 1};
  static constexpr Color defaultWallColor{0.30f, 0.29f, 0.28f, 1};

  // A SpriteRenderer's picture, blended over the shapes.
  struct SpriteItem {
    const Sprite* sprite = nullptr;  // none: a plain block of colour; valid until the next Build
    // The picture's unit square (u and v in 0..1, v up, z 0) to world space, facing the camera;
    // a flipped picture's u runs right to left on screen.
    Matrix4 model;
    Color color;
    float depth = 0;      // [world units] of the picture's middle along the camera's view
    bool ground = false;  // lies on the ground (SpriteRenderer::Facing::Ground)
    // Set: this entry is that emitter's live particles (each a picture facing the camera, see
    // ViewRight and ViewUp), sorted among the pictures by the emitter's place; model unused.
    const ParticleEmitter* particles = nullptr;
  };

  // Replaces the items with what `world` shows now: shapes in creation order; sprites lying on
  // the ground first (whatever stands on them is in front), then the others, each group farthest
  // from `camera` first (equal depths in creation order). Without a camera sprites face as for
  // one looking along +z from far away.
  void Build(const World& world, const Camera* camera = nullptr);

  const std::vector<Item>& Items() const { return items; }
  const std::vector<SpriteItem>& Sprites() const { return sprites; }
  const std::vector<Light>& Lights() const { return lights; }
  // The camera's right and up axes [world, unit length]: a picture facing the camera spans them.
  Vector3 ViewRight() const { return viewRight; }
  Vector3 ViewUp() const { return viewUp; }

 private:
  std::vector<Item> items;
  std::vector<SpriteItem> sprites;
  std::vector<Light> lights;
  Vector3 viewRight = Vector3::Right();
  Vector3 viewUp = Vector3::Up();
};

}  // namespace qd
