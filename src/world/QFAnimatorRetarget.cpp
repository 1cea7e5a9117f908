/*
 * Holds the clip names for one character's animations and publishes them, together with the
 * animator reference, under string names through Register. Awake fills thisAnimator from the
 * component's own object; no method here reads the clip names.
 */
#include "world/QFAnimatorRetarget.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void QFAnimatorRetarget::Register() {
  // Each string is a key separate from the C++ member name, so renaming a member alone leaves its
  // key unchanged.
  TypeBuilder<QFAnimatorRetarget>("QFAnimatorRetarget")
      .Field("thisAnimator", &QFAnimatorRetarget::thisAnimator)
      .Field("spawn", &QFAnimatorRetarget::spawn)
      .Field("idle", &QFAnimatorRetarget::idle)
      .Field("move", &QFAnimatorRetarget::move)
      .Field("enterCombat", &QFAnimatorRetarget::enterCombat)
      .Field("attack1Start", &QFAnimatorRetarget::attack1Start)
      .Field("attack1End", &QFAnimatorRetarget::attack1End)
      .Field("attack2Start", &QFAnimatorRetarget::attack2Start)
      .Field("attack2End", &QFAnimatorRetarget::attack2End)
      .Field("hurt", &QFAnimatorRetarget::hurt)
      .Field("die", &QFAnimatorRetarget::die)
      .Op("RetargetAnimations", &QFAnimatorRetarget::RetargetAnimations);
}

void QFAnimatorRetarget::Awake() { thisAnimator = GetComponent<Animator>(); }

void QFAnimatorRetarget::RetargetAnimations() {}

}  // namespace qd
