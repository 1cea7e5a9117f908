#pragma once
#include "platform/physics/Collider.h"

namespace qd {

// A box along the object's own axes.
class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::One();  // [world units, before the object's scale] full edge lengths

  static void Register();
  WorldShape GetWorldShape() const override;
};

}  // namespace qd
