/*
 * Joins a collider to its world's physics when it wakes and drops its overlaps when it is switched
 * off, though it stays listed there.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace qd {

void Collider::Awake() { PhysicsWorld::For(GetWorld()).Add(this); }

void Collider::OnDisable() {
  // Find rather than For, so switching off does not create a physics world.
  if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->Forget(this);
}

Rigidbody* Collider::AttachedRigidbody() const { return PhysicsWorld::FindBody(*this); }

Object& Collider::BodyObject() const {
  Rigidbody* body = AttachedRigidbody();
  return body != nullptr ? body->GetObject() : GetObject();
}

float Collider::MaxAbs(float a, float b, float c) { return std::max({std::fabs(a), std::fabs(b), std::fabs(c)}); }

}  // namespace qd
