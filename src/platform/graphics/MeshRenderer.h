#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/widgets/Sprite.h"

namespace qd {

// How an object looks in the world: one simple lit shape in the object's space, in one colour
// or with a picture repeated over it. A picture repeats every `tileSize` world units, laid from
// the world's axes onto each face (floors from above, walls from the side), so neighbouring
// pieces continue each other's pattern whatever their size.
// Nothing else draws the world; the window build's renderer reads these every frame.
class MeshRenderer : public Component {
 public:
  // Numbers as in scene files.
  enum class Shape : int32_t {
    Box = 0,       // size: full edge lengths
    Sphere = 1,    // size: diameters along x, y and z
    Capsule = 2,   // upright: size.x and size.z the diameters, size.y the whole height (at least size.x)
    Cylinder = 3,  // upright: size.x and size.z the diameters, size.y the height
    Quad = 4,      // flat on the object's x-z plane, facing +y: size.x by size.z
    // The object's navigation floors (NavMeshSurface) and walls (NavMeshWall) in this colour;
    // center and size are theirs, these fields are not used.
    NavGeometry = 5,
  };

  Shape shape = Shape::Box;
  Vector3 center;                 // [world units, object space] middle of the shape
  Vector3 size = Vector3::One();  // [world units, before the object's scale]
  Color color = Color::White();   // alpha below 1 blends with what lies behind; tints the texture
  Ref<Sprite> texture;            // none: plain colour
  float tileSize = 2;             // [world units] one repeat of the texture

  static void Register();
};

}  // namespace qd
