#pragma once
#include "platform/core/Component.h"

namespace qd {

// Marks a physics body: the colliders on its object and on its children move with it, and a
// trigger reports only overlaps in which at least one side has a body. No forces or gravity
// are simulated; a body moves only when its transform is moved (by code or a navigation
// agent), whether or not it is kinematic. Like a body in the engines we know, it has no on/off
// switch of its own: its enabled flag is ignored.
class Rigidbody final : public Component {
 public:
  bool isKinematic = false;

  static void Register();
};

}  // namespace qd
