#include "world/QFBreakable.h"

#include "audio/QFPlaySound.h"
#include "platform/anim/Animator.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "platform/nav/NavMeshObstacle.h"

namespace qd {

void QFBreakable::Register() {
  TypeBuilder<QFBreakable>("QFBreakable")
      .Field("animator", &QFBreakable::animator)
      .Field("navmeshObstacle", &QFBreakable::navmeshObstacle)
      .Field("isBroken", &QFBreakable::isBroken)
      .Field("itemDrops", &QFBreakable::itemDrops)
      .Field("dropCount", &QFBreakable::dropCount)
      .Field("dropChance", &QFBreakable::dropChance)
      .Field("playSound", &QFBreakable::playSound)
      .Op("DropItems", &QFBreakable::DropItems)
      .Op("DisableObstacle", &QFBreakable::DisableObstacle)
      .NotYetBuilt();
}

void QFBreakable::DropItems() {}

void QFBreakable::DisableObstacle() {}

}  // namespace qd
