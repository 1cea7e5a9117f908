#pragma once
#include "platform/core/Component.h"

namespace qd {

// The freeze of a heavy blow: time nearly stops for a few frames of real time, then runs at
// the scale it had before. Whatever else sets the time scale meanwhile (a pause, a game over,
// a tutorial's freeze) wins: the hit-stop then lets go without putting its scale back. Stays
// off when the player asked for reduced motion.
class HitStop : public Component {
 public:
  float heldScale = 0.02f;  // the time scale while held

  static void Register();
  void Update() override;

  // Holds time for `realSeconds` [seconds of real time]; a second call while held extends the
  // hold. Does nothing while time is stopped.
  void Trigger(float realSeconds);
  bool IsHolding() const { return holding; }

 private:
  bool holding = false;
  float remaining = 0;      // [seconds of real time]
  float previousScale = 1;  // put back at the end
};

}  // namespace qd
