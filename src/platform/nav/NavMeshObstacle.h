#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qd {

// A box or an upright cylinder that keeps navigation agents out while it is switched on: the
// component enabled and its object active in the hierarchy. It is cut into the navigation
// mesh as a temporary obstacle, widened by the agent radius, so paths go round the whole of
// it; switched off, paths go through its place again. Agents replan when it comes or goes.
// Without `carving` it blocks nothing (agents do no local avoidance). A move of its object is
// picked up at the next navigation step.
class NavMeshObstacle : public Component {
 public:
  enum class Shape : int32_t { Box = 0, Cylinder = 1 };

  Shape shape = Shape::Box;       // files give 0 for a box, 1 for a cylinder
  Vector3 center;                 // [world units] in the object's space: the middle of the shape
  Vector3 size = Vector3::One();  // [world units, before the object's scale] the box's edges
  float radius = 0.5f;            // [world units, before the object's scale] the cylinder's
  float height = 2;               // [world units, before the object's scale] the cylinder's
  bool carving = true;

  static void Register();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // True while it should be cut into the mesh.
  bool IsBlocking() const { return carving && IsActiveAndEnabled(); }
};

}  // namespace qd
