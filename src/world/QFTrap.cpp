/*
 * Raises and lowers the spikes on a timer and, on a separate path, hurts a hero who enters the
 * trigger. Start arms the first timer, after which SpikesUp and SpikesDown keep scheduling each
 * other by name. A trigger entry never looks at that cycle: it filters the hero, applies the
 * damage, updates the display, plays the feedback and then starts the sequence that briefly stops
 * the hero's steering agent.
 */
#include "world/QFTrap.h"

#include "audio/QFPlaySound.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/services/HapticsService.h"
#include "ui/QFSettings.h"
#include "ui/QFUIManager.h"
#include "ui/QFUnitInfo.h"

namespace qd {

namespace {

// The hero's steering agent, or null.
NavMeshAgent* SteeringAgent(const KRPlayer* hero) {
  if (hero == nullptr) return nullptr;
  KRJoystick* joystick = hero->thisJoystick.Get();
  return joystick != nullptr ? joystick->playerAgent.Get() : nullptr;
}

}  // namespace

void QFTrap::Register() {
  TypeBuilder<QFTrap>("QFTrap")
      .Field("damage", &QFTrap::damage)
      .Field("animator", &QFTrap::animator)
      .Field("spikeUpTime", &QFTrap::spikeUpTime)
      .Field("spikeDownTime", &QFTrap::spikeDownTime)
      .Op("SpikesUp", &QFTrap::SpikesUp)
      .Op("SpikesDown", &QFTrap::SpikesDown)
      .Op("StopAndMove", &QFTrap::StartStopAndMove);
}

void QFTrap::Start() {
  // Without an animator nothing would show the spikes: the cycle never starts.
  if (animator) Invoke("SpikesUp", spikeDownTime);
}

void QFTrap::SpikesUp() {
  if (Animator* spikes = animator.Get()) spikes->Play("SpikesUp");
  // With the default times the spikes first rise 3 s after Start, stay up for 2 s and then down
  // for 3 s, a 5 s cycle.
  Invoke("SpikesDown", spikeUpTime);
}

void QFTrap::SpikesDown() {
  if (Animator* spikes = animator.Get()) spikes->Play("SpikesDown");
  Invoke("SpikesUp", spikeDownTime);
}

void QFTrap::OnTriggerEnter(Collider& other) {
  KRPlayer* hero = other.BodyObject().GetComponent<KRPlayer>();
  if (hero == nullptr || hero->invinsible > 0 || hero->isDead) return;

  // Set first, so a fatal hit reports the trap as the cause.
  hero->lastHitBy = "spike";
  // ChangeHealth takes a signed change, so the default damage of 5 is passed as -5.
  hero->ChangeHealth(MathUtil::WrapSub(0, damage));
  if (QFUIManager* ui = QFUIManager::Instance.Get()) {
    // Both values are cast before the division to keep the fraction: 15 of 20 gives 0.75.
    if (QFUnitInfo* panel = ui->playerInfoWorld.Get())
      panel->SetHealth(static_cast<float>(hero->health) / static_cast<float>(hero->maxHealth));
    ui->ShowDamage();
  }
  if (Animator* heroAnimator = hero->thisAnimator.Get()) heroAnimator->Play("HurtWorld");
  if (QFSettings::VibrationsEnabled) HapticsService::ImpactOn(GetWorld(), HapticImpact::Heavy);
  if (QFPlaySound* sounds = hero->GetComponent<QFPlaySound>()) sounds->PlayRandomSound(0);
  StartStopAndMove(hero);
}

Sequence QFTrap::StopAndMove(KRPlayer* thisPlayer) {
  // The pointer is good for this step only; the agent is looked up again after the wait.
  const Ref<KRPlayer> hero(thisPlayer);
  if (NavMeshAgent* agent = SteeringAgent(hero.Get()); agent != nullptr && agent->IsOnNavMesh())
    agent->isStopped = true;
  co_await WaitSeconds(haltTime);
  // If the hero went away during the wait, the lookup yields null and there is nothing to release.
  if (NavMeshAgent* agent = SteeringAgent(hero.Get()); agent != nullptr && agent->IsOnNavMesh())
    agent->isStopped = false;
}

void QFTrap::StartStopAndMove(KRPlayer* thisPlayer) { StartSequence(StopAndMove(thisPlayer), "StopAndMove"); }

}  // namespace qd
