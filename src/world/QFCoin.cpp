#include "world/QFCoin.h"

#include "audio/QFPlaySound.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void QFCoin::Register() {
  TypeBuilder<QFCoin>("QFCoin")
      .Field("thisTransform", &QFCoin::thisTransform)
      .Field("playerTransform", &QFCoin::playerTransform)
      .Field("animator", &QFCoin::animator)
      .Field("value", &QFCoin::value)
      .Field("isPicked", &QFCoin::isPicked)
      .Field("playSound", &QFCoin::playSound)
      .Op("Magnetize", &QFCoin::StartMagnetize)
      .Op("Pickup", &QFCoin::Pickup)
      .Op("Remove", &QFCoin::Remove)
      .NotYetBuilt();
}

Sequence QFCoin::Magnetize() { co_return; }

void QFCoin::Pickup() {}

void QFCoin::Remove() {}

void QFCoin::StartMagnetize() { StartSequence(Magnetize(), "Magnetize"); }

}  // namespace qd
