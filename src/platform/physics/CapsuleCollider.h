#pragma once
#include <cstdint>

#include "platform/physics/Collider.h"

namespace qd {

// A cylinder with half-sphere ends, standing along one of the object's own axes.
class CapsuleCollider : public Collider {
 public:
  enum class Direction : int32_t { X = 0, Y = 1, Z = 2 };

  float radius = 0.5f;  // [world units, before scale] scaled by the larger of the two cross-axis scales
  float height = 2;     // [world units, before scale] end to end, ends included; never less than 2 x radius
  Direction direction = Direction::Y;

  static void Register();
  WorldShape GetWorldShape() const override;
};

}  // namespace qd
