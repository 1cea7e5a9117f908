/*
 * Moves its object toward one of two poses while a countdown runs. A switch sets isFocused and
 * refills timeout; Update then picks the pose and closes part of the gap each frame, and does
 * nothing once the time is used up. The starting pose is taken once, in Start, so later switches
 * return there.
 */
#include "hero/FocusedCameraTransition.h"

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/time/Time.h"

namespace qd {

void FocusedCameraTransition::Register() {
  TypeBuilder<FocusedCameraTransition>("FocusedCameraTransition")
      .Field("isFocused", &FocusedCameraTransition::isFocused)
      .Field("FocusedCameraTransform", &FocusedCameraTransition::FocusedCameraTransform)
      .Field("initialPosition", &FocusedCameraTransition::initialPosition)
      .Field("initialRotation", &FocusedCameraTransition::initialRotation)
      .Field("timeout", &FocusedCameraTransition::timeout)
      .Op("SwitchCameraMode", &FocusedCameraTransition::SwitchCameraMode)
      .Op("SwitchToBattleCamera", &FocusedCameraTransition::SwitchToBattleCamera);
}

void FocusedCameraTransition::Start() {
  initialPosition = GetTransform().GetPosition();
  initialRotation = GetTransform().GetRotation();
}

void FocusedCameraTransition::Update() {
  if (timeout <= 0) return;
  const float dt = GetTime().deltaTime;
  timeout -= dt;
  Vector3 position = initialPosition;
  Quaternion rotation = initialRotation;
  if (isFocused) {
    const Object* focus = FocusedCameraTransform.Get();
    // The countdown has already been charged, so a missing focus object uses up the transition
    // without moving anything.
    if (focus == nullptr) return;
    position = focus->GetTransform().GetPosition();
    rotation = focus->GetTransform().GetRotation();
  }
  // At 60 frames per second t is 5/60, about 0.083, which leaves roughly half a percent of the gap
  // after one second; the end pose is not snapped to.
  const float t = MathUtil::Clamp01(easeRate * dt);
  Transform& transform = GetTransform();
  transform.SetPosition(Vector3::Slerp(transform.GetPosition(), position, t));
  transform.SetRotation(Quaternion::Slerp(transform.GetRotation(), rotation, t));
}

void FocusedCameraTransition::SwitchCameraMode() {
  timeout = transitionTime;
  isFocused = !isFocused;
}

void FocusedCameraTransition::SwitchToBattleCamera() {
  // Set rather than flipped, so repeated calls keep the same goal and merely restart the second.
  isFocused = false;
  timeout = transitionTime;
}

}  // namespace qd
