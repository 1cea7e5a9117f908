#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class AudioClip;
class AudioSource;

// A checkpoint: once reached, it moves the level's "PlayerSpawnPoint" to its respawn point, so
// a restart after a defeat puts the hero there instead of reloading the level.
class QFCheckpoint : public Component {
 public:
  Ref<Object> playerTransform;
  Ref<Object> respawnPoint;
  Ref<Animator> animator;
  bool isPicked = false;  // reached in this load of the level; read by the restart
  Ref<AudioSource> audioSource;
  Ref<AudioClip> pickupSound;

  static void Register();
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void TouchCheckpoint();
};

}  // namespace qd
