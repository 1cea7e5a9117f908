#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class AudioClip;
class AudioSource;

// A checkpoint: once reached, the hero respawns at its respawn point after a defeat.
class QFCheckpoint : public Component {
 public:
  Ref<Object> playerTransform;
  Ref<Object> respawnPoint;
  Ref<Animator> animator;
  bool isPicked = false;
  Ref<AudioSource> audioSource;
  Ref<AudioClip> pickupSound;

  static void Register();
  void TouchCheckpoint();
};

}  // namespace qd
