#include "world/QFCheckpoint.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void QFCheckpoint::Register() {
  TypeBuilder<QFCheckpoint>("QFCheckpoint")
      .Field("playerTransform", &QFCheckpoint::playerTransform)
      .Field("respawnPoint", &QFCheckpoint::respawnPoint)
      .Field("animator", &QFCheckpoint::animator)
      .Field("isPicked", &QFCheckpoint::isPicked)
      .Field("audioSource", &QFCheckpoint::audioSource)
      .Field("pickupSound", &QFCheckpoint::pickupSound)
      .Op("TouchCheckpoint", &QFCheckpoint::TouchCheckpoint)
      .NotYetBuilt();
}

void QFCheckpoint::TouchCheckpoint() {}

}  // namespace qd
