#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qd {

class NavMeshBuilder;

// A solid box in the object's space that the navigation mesh leaves out: nobody walks on it,
// under it where it reaches the floor, or within an agent's radius of it. Like floors, walls
// count when the mesh is built (see NavMeshSurface); switching one on or off builds it again.
class NavMeshWall : public Component {
 public:
  Vector3 center;                 // [world units, object space]
  Vector3 size = Vector3::One();  // [world units, before the object's scale] full edge lengths

  static void Register();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void AddTo(NavMeshBuilder& builder) const;
};

}  // namespace qd
