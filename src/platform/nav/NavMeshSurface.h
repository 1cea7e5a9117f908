#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavTriangle.h"

namespace qd {

class NavMeshBuilder;

// Walkable floor for the navigation mesh, in the object's space: the listed triangles when
// there are any, else a box of `size` around `center` whose top is the floor (a size.y of 0
// makes it a flat quad). A world's mesh covers every enabled surface on an active object of
// every loaded scene, and is built again when one comes or goes (a level loads or unloads);
// moving a surface's object changes nothing until then.
class NavMeshSurface : public Component {
 public:
  Vector3 center;                      // [world units, object space]
  Vector3 size = Vector3::One();       // [world units, before the object's scale] full edge lengths
  std::vector<NavTriangle> triangles;  // [world units, object space]

  static void Register();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Hands this floor, placed in the world, to a mesh build.
  void AddTo(NavMeshBuilder& builder) const;
};

}  // namespace qd
