/*
 * Lets a heart fly to the hero, then heal and pay coins on arrival. OnTriggerEnter stores the hero
 * and starts Magnetize, which borrows the coin's flight step and timing and finishes in Pickup.
 * The same value is used for the health and for the coins.
 */
#include "world/QFHeart.h"

#include "flow/QFGameController.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/services/HapticsService.h"
#include "ui/QFSettings.h"
#include "ui/QFUIManager.h"
#include "ui/QFUnitInfo.h"
#include "world/QFCoin.h"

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
      .Op("Pickup", &QFHeart::Pickup);
}

// The lifetime is the coin's constant, so changing it there changes hearts too.
void QFHeart::Awake() {
  thisTransform = &GetObject();
  audioSource = GetWorld().FindObjectOfType<AudioSource>();
  GetWorld().Destroy(&GetObject(), QFCoin::lifetime);
}

// Once isPicked is set, player is no longer overwritten, so Pickup heals the hero who started the
// flight.
void QFHeart::OnTriggerEnter(Collider& other) {
  if (isPicked) return;
  // Whatever touched it last is remembered, a body without a hero as none.
  player = other.BodyObject().GetComponent<KRPlayer>();
  KRPlayer* hero = player.Get();
  if (hero == nullptr) return;
  playerTransform = &hero->GetObject();
  isPicked = true;
  StartMagnetize();
}

// A catch or the end of magnetTime both lead to Pickup, so the heart pays out even if it never got
// close.
Sequence QFHeart::Magnetize() {
  float timeout = QFCoin::magnetTime;
  while (timeout > 0) {
    const float dt = GetTime().deltaTime;
    timeout = QFCoin::MagnetStep(thisTransform.Get(), playerTransform.Get(), timeout, dt);
    co_await WaitSeconds(dt);
  }
  Pickup();
}

void QFHeart::Pickup() {
  QFUIManager* ui = QFUIManager::Instance.Get();
  if (ui != nullptr)
    if (QFGameController* controller = ui->gameController.Get()) controller->ChangeCoins(value);
  // The player reference may have emptied during the flight; the coins are then still paid but
  // nobody is healed.
  if (KRPlayer* hero = player.Get()) {
    // Health changes before the panel is updated, so the bar shows the new value. The casts keep
    // the fraction: 45 of 60 gives 0.75, where integer division would give 0.
    hero->ChangeHealth(value);
    if (ui != nullptr)
      if (QFUnitInfo* panel = ui->playerInfoWorld.Get())
        panel->SetHealth(static_cast<float>(hero->health) / static_cast<float>(hero->maxHealth));
  }
  if (Animator* pickupAnimation = animator.Get()) pickupAnimation->Play("Pickup");
  if (AudioSource* source = audioSource.Get())
    if (AudioClip* clip = pickupSound.Get()) source->PlayOneShot(clip);
  if (QFSettings::VibrationsEnabled) HapticsService::ImpactOn(GetWorld(), HapticImpact::Soft);
}

void QFHeart::StartMagnetize() { StartSequence(Magnetize(), "Magnetize"); }

}  // namespace qd
