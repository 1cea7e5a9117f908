/*
 * Breaks a pot the first time a body carrying a KRPlayer enters its trigger. OnTriggerEnter does
 * nearly everything in one call: it counts and reports the smash, sets isBroken, starts
 * animations, sound and vibration, and rolls for pickups through DropItems. Only the obstacle
 * waits, as DisableObstacle is invoked by name after obstacleOffDelay. A missing reference skips
 * just its own effect.
 */
#include "world/QFBreakable.h"

#include "analytics/EventManager.h"
#include "audio/QFPlaySound.h"
#include "flow/QFGameController.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/services/HapticsService.h"
#include "ui/QFSettings.h"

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
      .Op("DisableObstacle", &QFBreakable::DisableObstacle);
}

void QFBreakable::Awake() { playSound = GetComponent<QFPlaySound>(); }

void QFBreakable::OnTriggerEnter(Collider& other) {
  if (isBroken) return;
  KRPlayer* hero = other.BodyObject().GetComponent<KRPlayer>();
  // Other bodies leave isBroken false, so the pot can still be broken by the hero later.
  if (hero == nullptr) return;

  if (QFGameController* controller = GetWorld().FindObjectOfType<QFGameController>())
    controller->potSmashed = MathUtil::WrapAdd(controller->potSmashed, 1);
  if (EventManager* events = EventManager::Live()) events->LogPotSmashedEvent();
  isBroken = true;
  if (Animator* heroAnimator = hero->thisAnimator.Get()) heroAnimator->Play("Attack");
  if (Animator* pot = animator.Get()) pot->Play("Break");
  if (QFPlaySound* sounds = playSound.Get()) sounds->PlayRandomSound(0);
  if (QFSettings::VibrationsEnabled) HapticsService::ImpactOn(GetWorld(), HapticImpact::Medium);
  DropItems();
  // The string names the operation bound in Register, so the two must be renamed together.
  if (navmeshObstacle) Invoke("DisableObstacle", obstacleOffDelay);
}

// A successful roll uses dropCount up, so a further call copies nothing; a failed roll leaves it
// as it was. With dropChance 0.8 a draw of 0.79 drops and a draw of 0.8 does not. A dropCount of 3
// then makes three separate picks, and the same entry may come up twice.
void QFBreakable::DropItems() {
  if (itemDrops.empty()) return;
  Random& random = GetWorld().random;
  // One draw decides every drop.
  if (!(random.Value() < dropChance)) return;
  const int32_t kinds = static_cast<int32_t>(itemDrops.size());
  const Vector3 here = GetTransform().GetPosition();
  while (dropCount > 0) {
    dropCount--;
    // Drawn even for a missing template, so one bad entry does not shift the other draws.
    const Template* original = itemDrops.at(static_cast<size_t>(random.Range(0, kinds))).Get();
    // Copies belong to the pot's scene, so they go when the level is unloaded.
    if (original != nullptr) Instantiate(*original, *this, here, Quaternion::Identity());
  }
}

void QFBreakable::DisableObstacle() {
  if (NavMeshObstacle* obstacle = navmeshObstacle.Get()) obstacle->SetEnabled(false);
}

}  // namespace qd
