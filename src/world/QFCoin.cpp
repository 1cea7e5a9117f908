/*
 * Lets a coin fly to the hero and pay its value on arrival. OnTriggerEnter records the hero and
 * starts the Magnetize sequence, which calls MagnetStep once per pass and ends in Pickup. isPicked
 * is set before the flight starts, so further touches cannot start a second one.
 */
#include "world/QFCoin.h"

#include "audio/QFPlaySound.h"
#include "flow/QFGameController.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/services/HapticsService.h"
#include "ui/QFSettings.h"
#include "ui/QFUIManager.h"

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
      .Op("Remove", &QFCoin::Remove);
}

// With dt 0.02 the pickup covers 0.2 of the remaining way and a timeout of 1 becomes 0.98. Once it
// is within catchDistance the timeout becomes 0 - 0.02 = -0.02, which ends the caller's loop.
float QFCoin::MagnetStep(Object* pickup, const Object* hero, float timeout, float dt) {
  if (pickup != nullptr && hero != nullptr) {
    Transform& moved = pickup->GetTransform();
    const Vector3 target = hero->GetTransform().GetPosition();
    // Positions as vectors from the world origin: the flight curves, it does not run straight.
    moved.SetPosition(Vector3::Slerp(moved.GetPosition(), target, dt * magnetRate));
    if (Vector3::Distance(moved.GetPosition(), target) < catchDistance) timeout = 0;
  }
  return timeout - dt;
}

void QFCoin::Awake() {
  thisTransform = &GetObject();
  playSound = GetComponent<QFPlaySound>();
  GetWorld().Destroy(&GetObject(), lifetime);
}

void QFCoin::OnTriggerEnter(Collider& other) {
  if (isPicked) return;
  if (KRPlayer* hero = other.BodyObject().GetComponent<KRPlayer>()) playerTransform = &hero->GetObject();
  if (!playerTransform) return;
  isPicked = true;
  StartMagnetize();
}

// Both references are resolved again on every pass, because either object may go away during a
// wait. Pickup follows even when the time runs out before the coin gets close.
Sequence QFCoin::Magnetize() {
  float timeout = magnetTime;
  while (timeout > 0) {
    const float dt = GetTime().deltaTime;
    timeout = MagnetStep(thisTransform.Get(), playerTransform.Get(), timeout, dt);
    co_await WaitSeconds(dt);
  }
  Pickup();
}

// The coins are paid only if both the UI manager and its controller exist; animation, sound and
// vibration do not depend on them.
void QFCoin::Pickup() {
  if (QFUIManager* ui = QFUIManager::Instance.Get())
    if (QFGameController* controller = ui->gameController.Get()) controller->ChangeCoins(value);
  if (Animator* pickupAnimation = animator.Get()) pickupAnimation->Play("Pickup");
  if (QFPlaySound* sounds = playSound.Get()) sounds->PlaySequenceSound(0);
  if (QFSettings::VibrationsEnabled) HapticsService::ImpactOn(GetWorld(), HapticImpact::Soft);
}

// Setting isPicked makes OnTriggerEnter return early, so a later touch starts no flight.
void QFCoin::Remove() {
  isPicked = true;
  if (Animator* pickupAnimation = animator.Get()) pickupAnimation->Play("Pickup");
}

void QFCoin::StartMagnetize() { StartSequence(Magnetize(), "Magnetize"); }

}  // namespace qd
