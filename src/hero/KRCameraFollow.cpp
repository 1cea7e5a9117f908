/*
 * Keeps the camera rig near a point derived from the hero's position, a forward offset and an
 * eased look-ahead. Start finds the references, then each LateUpdate fades the tilt, writes the
 * rotation and takes one position step. The look-ahead comes from the cameraDirection that
 * KRJoystick leaves behind while steering. TiltCamera just stores a tilt, which the next late tick
 * starts to fade and applies.
 */
#include "hero/KRCameraFollow.h"

#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"

namespace qd {

void KRCameraFollow::Register() {
  // TiltCamera is called from code only: an operation reached by name takes at most one bool, int, float, text or
  // reference.
  TypeBuilder<KRCameraFollow>("KRCameraFollow")
      .Field("cameraTransform", &KRCameraFollow::cameraTransform)
      .Field("cameraAnimator", &KRCameraFollow::cameraAnimator)
      .Field("player", &KRCameraFollow::player)
      .Field("playerTransform", &KRCameraFollow::playerTransform)
      .Field("followSpeed", &KRCameraFollow::followSpeed)
      .Field("cameraOffset", &KRCameraFollow::cameraOffset)
      .Field("cameraTilt", &KRCameraFollow::cameraTilt)
      .Field("lookAheadMultiplier", &KRCameraFollow::lookAheadMultiplier)
      .Field("lookAheadSpeed", &KRCameraFollow::lookAheadSpeed)
      .Field("lookAhead", &KRCameraFollow::lookAhead)
      .Op("AssignCamera", &KRCameraFollow::AssignCamera)
      .Op("UpdateCameraPosition", &KRCameraFollow::UpdateCameraPosition)
      .Op("SnapCameraPosition", &KRCameraFollow::SnapCameraPosition);
}

// The references found here replace whatever the scene had set for them.
void KRCameraFollow::Start() {
  cameraTransform = &GetObject();
  cameraAnimator = GetObject().GetComponentInChildren<Animator>();
  player = GetWorld().FindObjectOfType<KRPlayer>();
  AssignCamera();
}

void KRCameraFollow::LateUpdate() {
  Object* rig = cameraTransform.Get();
  // Without a hero the rig keeps both its position and its rotation.
  if (rig == nullptr || !playerTransform) return;
  if (cameraTilt.SqrMagnitude() > 0) {
    const float k = MathUtil::Clamp01(tiltDecayRate * GetTime().deltaTime);
    // At 0.02 s a frame k is 0.04, so a 10 degree tilt becomes 9.6 in one step.
    cameraTilt += (Vector2::Zero() - cameraTilt) * k;
  }
  rig->GetTransform().SetEulerAngles({cameraTilt.x, cameraTilt.y, 0});
  UpdateCameraPosition();
}

// Searches again on each call, so it can pick up a hero that appeared after Start; finding none
// clears the target and halts the follow.
void KRCameraFollow::AssignCamera() {
  KRPlayer* hero = GetWorld().FindObjectOfType<KRPlayer>();
  playerTransform = hero != nullptr ? &hero->GetObject() : nullptr;
}

void KRCameraFollow::UpdateCameraPosition() {
  if (!playerTransform) return;
  const float dt = GetTime().deltaTime;
  if (lookAheadMultiplier > 0) {
    KRPlayer* hero = player.Get();
    if (KRJoystick* joystick = hero != nullptr ? hero->thisJoystick.Get() : nullptr) {
      const Vector3 d = joystick->cameraDirection;
      // The drag's y goes to world z: a direction of (0.6, 0.8) with the multiplier at 3 gives the
      // goal (1.8, 0, 2.4).
      const Vector3 goal{lookAheadMultiplier * d.x, 0, lookAheadMultiplier * d.y};
      lookAhead += (goal - lookAhead) * (dt * lookAheadSpeed);
    }
  }
  if (Object* rig = cameraTransform.Get()) {
    Transform& transform = rig->GetTransform();
    // A straight glide: easing about the world origin would swing the view sideways on the
    // first steps away from a spawn point at the origin.
    transform.SetPosition(Vector3::Lerp(transform.GetPosition(), TargetPoint(), MathUtil::Clamp01(followSpeed * dt)));
  }
}

// The current look-ahead still counts, so a snap in mid-drag lands ahead of the hero.
void KRCameraFollow::SnapCameraPosition() {
  Object* rig = cameraTransform.Get();
  if (rig == nullptr || !playerTransform) return;
  rig->GetTransform().SetPosition(TargetPoint());
}

void KRCameraFollow::TiltCamera(const Vector3& tiltDirection) { cameraTilt = {tiltDirection.x, tiltDirection.y}; }

int32_t KRCameraFollow::GetCameraMode() const {
  const Animator* animator = cameraAnimator.Get();
  return animator != nullptr ? animator->GetInteger("CameraMode") : 1;
}

// Callers must check playerTransform first, as it is dereferenced here unchecked. A hero at z 10
// with an offset of -8 and no look-ahead gives z 2.
Vector3 KRCameraFollow::TargetPoint() const {
  return playerTransform->GetTransform().GetPosition() + Vector3::Forward() * cameraOffset + lookAhead;
}

}  // namespace qd
