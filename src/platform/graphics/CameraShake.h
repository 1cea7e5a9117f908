#pragma once
#include "platform/core/Component.h"

namespace qd {

// Shakes the camera on its object: each Shake adds to a trauma level (at most 1) that decays on
// real time; the eye moves by up to maxOffset times the trauma squared, so small knocks are
// subtle and big ones jolt. Moves only Camera::shakeOffset, never the transform, so whatever
// steers the camera keeps steering it. Stays still when the player asked for reduced motion.
class CameraShake : public Component {
 public:
  float maxOffset = 0.3f;  // [world units] at full trauma
  float decay = 2.2f;      // [trauma per second of real time]
  float frequency = 22;    // [wobbles per second]

  static void Register();
  void Update() override;
  void OnDisable() override;

  // Adds `strength` (0..1) to the trauma.
  void Shake(float strength);
  float Trauma() const { return trauma; }

 private:
  float trauma = 0;
  double clock = 0;  // [seconds of real time] drives the wobble
};

}  // namespace qd
