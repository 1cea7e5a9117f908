#pragma once
#include "platform/physics/Collider.h"

namespace qd {

// A ball. Under a non-uniform scale it stays round, with the largest scale component.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // [world units, before the object's scale]

  static void Register();
  WorldShape GetWorldShape() const override;
};

}  // namespace qd
