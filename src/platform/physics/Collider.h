#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/WorldShape.h"

namespace qd {

class Object;
class Rigidbody;
template <class T>
class TypeBuilder;

// A volume for trigger overlaps. The component's enabled flag switches it on and off. While a
// trigger collider overlaps another collider and at least one of the two has a body (a
// Rigidbody on its object or a parent), the world's fixed physics step sends
// OnTriggerEnter(other) on the step the overlap begins and OnTriggerStay(other) on every later
// step while it lasts (see PhysicsWorld). Shapes follow the transform: position, rotation and
// lossy scale.
class Collider : public Component {
 public:
  Vector3 center;          // [world units, in the object's own space] middle of the shape
  bool isTrigger = false;  // only triggers report overlaps

  // Joins the world's physics (which adds the physics stage to the world the first time).
  void Awake() override;
  // A collider that is switched off, or whose object goes inactive, leaves all its overlaps;
  // when it comes back while still overlapping, the overlap begins again (a new enter).
  void OnDisable() override;

  // The body this collider moves with: the Rigidbody on its object or the nearest parent.
  Rigidbody* AttachedRigidbody() const;
  // The object whose components hear this collider's overlaps, and which the other side sees:
  // the attached body's object, or the collider's own object when it has no body.
  Object& BodyObject() const;
  // The shape in world space as the transform stands now.
  virtual WorldShape GetWorldShape() const = 0;

 protected:
  // The fields every collider class lists in its registration.
  template <class T>
  static void RegisterColliderFields(TypeBuilder<T>& builder) {
    builder.Field("center", &T::center).Field("isTrigger", &T::isTrigger);
  }
  // Largest magnitude of the lossy scale's components, for lengths that must stay round.
  static float MaxAbs(float a, float b, float c);

 private:
  friend class PhysicsWorld;
  uint64_t wakeOrder = 0;  // 1, 2, ... in the order colliders joined their world's physics
};

}  // namespace qd
