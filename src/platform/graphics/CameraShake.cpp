/*
 * Turns knocks into a wobbling camera offset. Shake raises the trauma; each Update lowers it and
 * writes an offset scaled by its square to the Camera on the same object. Once the trauma is
 * spent, or on disable, the offset goes back to zero, so the view is not left displaced.
 */
#include "platform/graphics/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/services/MotionPreference.h"

namespace qd {

void CameraShake::Register() {
  TypeBuilder<CameraShake>("CameraShake")
      .Field("maxOffset", &CameraShake::maxOffset)
      .Field("decay", &CameraShake::decay)
      .Field("frequency", &CameraShake::frequency)
      .Op("Shake", &CameraShake::Shake);
}

void CameraShake::Shake(float strength) {
  if (strength <= 0 || MotionPreference::Reduced(GetWorld())) return;
  trauma = std::min(1.0f, trauma + strength);
}

void CameraShake::Update() {
  Camera* camera = GetComponent<Camera>();
  if (camera == nullptr) return;
  const float dt = GetTime().unscaledDeltaTime;
  clock += dt;
  trauma = std::max(0.0f, trauma - decay * dt);
  if (trauma <= 0) {
    camera->shakeOffset = Vector3::Zero();
    return;
  }
  // Sines at unrelated rates read as a jolt, not a regular buzz.
  const double t = clock * frequency;
  // At the default maxOffset, trauma 0.5 gives 0.3 * 0.25 = 0.075 world units. The sine weights
  // 0.6 and 0.4 sum to 1, so neither axis exceeds this amount.
  const float amount = maxOffset * trauma * trauma;
  camera->shakeOffset = Vector3{static_cast<float>(std::sin(t * 1.0) * 0.6 + std::sin(t * 2.3 + 1.7) * 0.4),
                                static_cast<float>(std::sin(t * 1.3 + 0.5) * 0.6 + std::sin(t * 2.9 + 2.1) * 0.4), 0} *
                        amount;
}

void CameraShake::OnDisable() {
  trauma = 0;
  if (Camera* camera = GetComponent<Camera>()) camera->shakeOffset = Vector3::Zero();
}

}  // namespace qd
