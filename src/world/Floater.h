#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// Bobs its object up and down: its local position becomes (0, range * sin(t * speed + offset), 0)
// every frame, t being the scaled time since the game started, so the object swings about its
// parent's origin. Phase and speed are drawn before the first tick, so neighbours move out of step.
class Floater : public Component {
 public:
  float offset = 0;  // [radians] phase
  float speed = 0;   // [radians per second]
  float range = 10;  // [world units] height above and below the rest point

  static void Register();
  void Start() override;
  void Update() override;
};

}  // namespace qd
