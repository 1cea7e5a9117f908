#include "world/QFHeart.h"

#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void QFHeart::Register() {
  TypeBuilder<QFHeart>("QFHeart")
      .Field("thisTransform", &QFHeart::thisTransform)
      .Field("playerTransform", &QFHeart::playerTransform)
      .Field("player", &QFHeart::player)
      .Field("animator", &QFHeart::animator)
      .Field("value", &QFHeart::value)
      .Field("isPicked", &QFHeart::isPicked)
      .Field("audioSource", &QFHeart::audioSource)
      .Field("pickupSound", &QFHeart::pickupSound)
      .Op("Magnetize", &QFHeart::StartMagnetize)
      .Op("Pickup", &QFHeart::Pickup)
      .NotYetBuilt();
}

Sequence QFHeart::Magnetize() { co_return; }

void QFHeart::Pickup() {}

void QFHeart::StartMagnetize() { StartSequence(Magnetize(), "Magnetize"); }

}  // namespace qd
