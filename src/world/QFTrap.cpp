#include "world/QFTrap.h"

#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void QFTrap::Register() {
  TypeBuilder<QFTrap>("QFTrap")
      .Field("damage", &QFTrap::damage)
      .Field("animator", &QFTrap::animator)
      .Field("spikeUpTime", &QFTrap::spikeUpTime)
      .Field("spikeDownTime", &QFTrap::spikeDownTime)
      .Op("SpikesUp", &QFTrap::SpikesUp)
      .Op("SpikesDown", &QFTrap::SpikesDown)
      .Op("StopAndMove", &QFTrap::StartStopAndMove)
      .NotYetBuilt();
}

void QFTrap::SpikesUp() {}

void QFTrap::SpikesDown() {}

Sequence QFTrap::StopAndMove(KRPlayer* /*thisPlayer*/) { co_return; }

void QFTrap::StartStopAndMove(KRPlayer* thisPlayer) { StartSequence(StopAndMove(thisPlayer), "StopAndMove"); }

}  // namespace qd
