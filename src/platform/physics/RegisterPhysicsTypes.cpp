/*
 * Runs the registration of the three collider classes and the rigidbody, one after the other, and
 * keeps no state.
 */
#include "platform/physics/RegisterPhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qd {

void RegisterPhysicsTypes() {
  SphereCollider::Register();
  BoxCollider::Register();
  CapsuleCollider::Register();
  Rigidbody::Register();
}

}  // namespace qd
