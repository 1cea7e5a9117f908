#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qd {

class Animator;
class KRPlayer;

// The camera rig: eases after the hero with a look-ahead in the drag direction. It runs in the
// late tick, after the hero has steered; all its easing is on scaled time, so with time stopped
// it stays where it is. Its rotation is rewritten every late tick from cameraTilt alone.
class KRCameraFollow : public Component {
 public:
  Ref<Object> cameraTransform;   // the rig's own object, moved and turned
  Ref<Animator> cameraAnimator;  // the framing, with the integer parameter "CameraMode"
  Ref<KRPlayer> player;
  Ref<Object> playerTransform;    // the followed target
  float followSpeed = 5;          // easing rate of the position, per second
  float cameraOffset = 0;         // [world units] along the world's forward axis from the hero
  Vector2 cameraTilt;             // [degrees] transient pitch (x) and yaw (y)
  float lookAheadMultiplier = 3;  // [world units]; 0 or less turns the look-ahead off
  float lookAheadSpeed = 2;       // easing rate of the look-ahead, per second
  Vector3 lookAhead;              // [world units] the current eased look-ahead shift

  static constexpr float tiltDecayRate = 2;  // share of the tilt that goes per second

  static void Register();
  void Start() override;
  void LateUpdate() override;
  // playerTransform = the object of the single live hero.
  void AssignCamera();
  // One easing step of the look-ahead (not clamped, so a large rate overshoots) and of the
  // position (spherical, about the world origin, clamped).
  void UpdateCameraPosition();
  // Puts the rig at its target point at once, without easing.
  void SnapCameraPosition();
  // Sets cameraTilt to (x, y) [degrees]; z is ignored.
  void TiltCamera(const Vector3& tiltDirection);
  // The framing asked of cameraAnimator: 1 follow the hero, 2 the arena with an answer shown,
  // 3 a question asked. 1 without an animator.
  int32_t GetCameraMode() const;

 private:
  // Hero position + cameraOffset along the world's forward axis + lookAhead [world units].
  Vector3 TargetPoint() const;
};

}  // namespace qd
