#pragma once

namespace qd {

// Registers the physics component classes (sphere, box and capsule colliders, rigidbody). Call
// once per process, with the engine's other registrations, before the game's; a second call
// changes nothing.
void RegisterPhysicsTypes();

}  // namespace qd
