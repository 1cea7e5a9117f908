#pragma once
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qd {

// A collider's shape placed in world space (world units), as the overlap tests take it.
// Shapes are closed: two shapes that only touch overlap.
struct WorldShape {
  enum class Kind : int32_t { Sphere = 0, Box = 1, Capsule = 2 };

  Kind kind = Kind::Sphere;
  Vector3 center;                                                           // sphere and box
  float radius = 0;                                                         // sphere and capsule
  Vector3 halfExtents;                                                      // box, along its own axes
  Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // box, unit length
  Vector3 segmentA;  // capsule: the ends of the core segment; the capsule is
  Vector3 segmentB;  // every point within `radius` of it

  static WorldShape Sphere(const Vector3& center, float radius);
  static WorldShape Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation);
  static WorldShape Capsule(const Vector3& segmentA, const Vector3& segmentB, float radius);

  // The axis-aligned box around the shape.
  void Bounds(Vector3& min, Vector3& max) const;

  static bool Overlap(const WorldShape& a, const WorldShape& b);
};

}  // namespace qd
