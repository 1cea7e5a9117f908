#include "hero/KRCameraFollow.h"

#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void KRCameraFollow::Register() {
  // TiltCamera is called from code only: an operation reached by name takes at most one bool, int, float, text or reference.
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
      .Op("SnapCameraPosition", &KRCameraFollow::SnapCameraPosition)
      .NotYetBuilt();
}

void KRCameraFollow::AssignCamera() {}

void KRCameraFollow::UpdateCameraPosition() {}

void KRCameraFollow::SnapCameraPosition() {}

void KRCameraFollow::TiltCamera(const Vector3& /*tiltDirection*/) {}

}  // namespace qd
