#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qd {

// A box that keeps navigation agents out while it is enabled. For now it only carries its
// shape and switch; the navigation mesh that honours it comes later, with the same interface.
class NavMeshObstacle : public Component {
 public:
  Vector3 center;                   // [world units] in the object's space
  Vector3 size = Vector3::One();    // [world units]
  bool carving = true;

  static void Register();
};

}  // namespace qd
