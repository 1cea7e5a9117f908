/*
 * Swaps the time scale for the held one in Trigger, counts the hold down in Update and then puts
 * the saved scale back.
 */
#include "platform/time/HitStop.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/services/MotionPreference.h"

namespace qd {

void HitStop::Register() {
  TypeBuilder<HitStop>("HitStop").Field("heldScale", &HitStop::heldScale).Op("Trigger", &HitStop::Trigger);
}

void HitStop::Trigger(float realSeconds) {
  Time& time = GetTime();
  if (realSeconds <= 0 || MotionPreference::Reduced(GetWorld())) return;
  if (holding) {
    // The longer hold wins, not the sum: 0.05 s left and a new 0.08 s give 0.08 s.
    remaining = std::max(remaining, realSeconds);
    return;
  }
  if (time.timeScale <= 0) return;  // a stopped game stays stopped
  previousScale = time.timeScale;
  time.timeScale = heldScale;
  remaining = realSeconds;
  holding = true;
}

void HitStop::Update() {
  if (!holding) return;
  Time& time = GetTime();
  if (time.timeScale != heldScale) {
    holding = false;  // someone else set the scale: theirs stands
    return;
  }
  // Counted in real time: at a scale of 0.02, scaled time would stretch 0.1 s to 5 s.
  remaining -= time.unscaledDeltaTime;
  if (remaining > 0) return;
  time.timeScale = previousScale;
  holding = false;
}

}  // namespace qd
