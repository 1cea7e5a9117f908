/*
 * Runs a monster that walks between patrol points, chases a hero who enters its trigger volume and
 * reports contact through the hero's TouchEnemy. The trigger callbacks set chaseTarget through
 * TakeTarget; Update then steers the agent, counts down a wait shared by patrol and chase, feeds
 * the animator and tests contact and leash. StopChasing ends a chase that strays too far and
 * blinds the monster for a moment. SetStats has to run before patrolling, since waypoints are
 * offsets from the initialPosition it records. Health changes go through ChangeHealth, which calls
 * Die at zero.
 */
#include "world/QFEnemy.h"

#include <algorithm>
#include <string>

#include "analytics/EventManager.h"
#include "audio/QFPlaySound.h"
#include "flow/QFGameController.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/Sprite.h"

namespace qd {

void QFEnemy::Register() {
  TypeBuilder<QFEnemy>("QFEnemy")
      .Field("thisAnimator", &QFEnemy::thisAnimator)
      .Field("moveAnimationSpeed", &QFEnemy::moveAnimationSpeed)
      .Field("thisAgent", &QFEnemy::thisAgent)
      .Field("initialPosition", &QFEnemy::initialPosition)
      .Field("enemyName", &QFEnemy::enemyName)
      .Field("enemyIcon", &QFEnemy::enemyIcon)
      .Field("currentRank", &QFEnemy::currentRank)
      .Field("baseSpeed", &QFEnemy::baseSpeed)
      .Field("speed", &QFEnemy::speed)
      .Field("baseHealth", &QFEnemy::baseHealth)
      .Field("health", &QFEnemy::health)
      .Field("maxHealth", &QFEnemy::maxHealth)
      .Field("baseDamage", &QFEnemy::baseDamage)
      .Field("damage", &QFEnemy::damage)
      .Field("attackAnimation", &QFEnemy::attackAnimation)
      .Field("attackEffect", &QFEnemy::attackEffect)
      .Field("waypoints", &QFEnemy::waypoints)
      .Field("targetWaypoint", &QFEnemy::targetWaypoint)
      .Field("moveDelay", &QFEnemy::moveDelay)
      .Field("delayCount", &QFEnemy::delayCount)
      .Field("randomPoints", &QFEnemy::randomPoints)
      .Field("chaseTarget", &QFEnemy::chaseTarget)
      .Field("chaseMultiplier", &QFEnemy::chaseMultiplier)
      .Field("chaseTime", &QFEnemy::chaseTime)
      .Field("maxChaseDistance", &QFEnemy::maxChaseDistance)
      .Field("alertEffect", &QFEnemy::alertEffect)
      .Field("confusedEffect", &QFEnemy::confusedEffect)
      .Field("baseXPReward", &QFEnemy::baseXPReward)
      .Field("XPRewardMultiplier", &QFEnemy::XPRewardMultiplier)
      .Field("itemDrops", &QFEnemy::itemDrops)
      .Field("dropCount", &QFEnemy::dropCount)
      .Field("dropChance", &QFEnemy::dropChance)
      .Field("dropSpread", &QFEnemy::dropSpread)
      .Field("playSound", &QFEnemy::playSound)
      .Field("soundAttack", &QFEnemy::soundAttack)
      .Field("soundHurt", &QFEnemy::soundHurt)
      .Field("soundDie", &QFEnemy::soundDie)
      .Field("deathActions", &QFEnemy::deathActions)
      .Field("gameController", &QFEnemy::gameController)
      .Op("SetStats", &QFEnemy::SetStats)
      .Op("ChangeHealth", &QFEnemy::ChangeHealth)
      .Op("GetHealth", &QFEnemy::GetHealth)
      .Op("Die", &QFEnemy::Die)
      .Op("GetXPReward", &QFEnemy::GetXPReward)
      .Op("DropItems", &QFEnemy::DropItems)
      .Op("SetSpeed", &QFEnemy::SetSpeed)
      .Op("StopChasing", &QFEnemy::StartStopChasing);
}

namespace {

// Effects are optional: an empty reference is skipped.
void Show(const Ref<Object>& effect, bool visible) {
  if (Object* object = effect.Get()) object->SetActive(visible);
}

}  // namespace

void QFEnemy::Awake() {
  gameController = GetWorld().FindObjectOfType<QFGameController>();
  playSound = GetComponent<QFPlaySound>();
}

void QFEnemy::Start() {
  Show(alertEffect, false);
  Show(confusedEffect, false);
  Show(attackEffect, false);
  SetStats();
}

// delayCount serves both modes: it is the pause between patrol points and also the time until a
// chase is dropped. TakeTarget does not touch it, so a new chase first lasts whatever was left of
// the patrol wait. When it runs out with a target set, the target is cleared and chaseTime is
// waited before the next patrol point is chosen, unless a trigger callback takes the hero again.
void QFEnemy::Update() {
  NavMeshAgent* agent = thisAgent.Get();
  // The destination is renewed every frame because the hero keeps moving.
  if (KRPlayer* hero = chaseTarget.Get(); hero != nullptr && agent != nullptr)
    agent->SetDestination(hero->GetTransform().GetPosition());

  if (delayCount > 0) {
    delayCount -= GetTime().deltaTime;
  } else if (chaseTarget) {
    // The chase countdown ran out; a hero still in the volume is taken again by the next step.
    chaseTarget.Reset();
    SetSpeed(speed);
    delayCount = chaseTime;
  } else if (!waypoints.empty()) {
    const int32_t count = static_cast<int32_t>(waypoints.size());
    // In fixed order three points go 0, 1, 2, 0; the >= also brings an index beyond the list back
    // to 0. The random choice may return the current point again.
    if (randomPoints)
      targetWaypoint = GetWorld().random.Range(0, count);
    else
      targetWaypoint = targetWaypoint >= count - 1 ? 0 : targetWaypoint + 1;
    delayCount = moveDelay;
    if (agent != nullptr) agent->SetDestination(PatrolPoint());
  }

  if (Animator* animator = thisAnimator.Get()) {
    // Without an agent both animator values are 0. An agent moving at 5 with moveAnimationSpeed
    // 0.3 gives an animation speed of 1.5.
    const float walking = agent != nullptr ? agent->GetVelocity().Magnitude() : 0.0f;
    animator->SetFloat("MoveSpeed", walking);
    animator->SetFloat("MoveAnimationSpeed", walking * moveAnimationSpeed);
  }

  // Read again because the countdown above may have cleared the target in this same frame.
  if (KRPlayer* hero = chaseTarget.Get()) {
    const Vector3 position = GetTransform().GetPosition();
    if (Vector3::Distance(position, hero->GetTransform().GetPosition()) < contactDistance) hero->TouchEnemy(this);
    // Without patrol points there is no point to be leashed to: such a monster is never called back.
    if (!waypoints.empty() && Vector3::Distance(position, PatrolPoint()) > maxChaseDistance) StartStopChasing();
  }
}

// The chase speed is computed from the stored speed, not from the agent's current one, so the
// repeated calls from OnTriggerStay do not compound: 5 * 1.5 stays 7.5.
KRPlayer* QFEnemy::TakeTarget(Collider& other) {
  KRPlayer* hero = other.BodyObject().GetComponent<KRPlayer>();
  if (hero == nullptr) return nullptr;
  chaseTarget = hero;
  SetSpeed(speed * chaseMultiplier);
  return hero;
}

// The target is taken before inCombat is tested, so a hero already fighting is still chased, only
// without the sound.
void QFEnemy::OnTriggerEnter(Collider& other) {
  KRPlayer* hero = TakeTarget(other);
  if (hero == nullptr || hero->inCombat) return;
  if (QFPlaySound* sounds = playSound.Get()) sounds->PlayRandomSound(0);
}

void QFEnemy::OnTriggerStay(Collider& other) {
  KRPlayer* hero = TakeTarget(other);
  if (hero == nullptr || hero->inCombat) return;
  Show(alertEffect, true);
  Show(confusedEffect, false);
}

// Restores full health and base values, and makes the monster's present position the new patrol
// anchor. Calling it again after the monster has moved therefore shifts its whole patrol route.
void QFEnemy::SetStats() {
  speed = baseSpeed;
  health = baseHealth;
  maxHealth = baseHealth;
  damage = baseDamage;
  initialPosition = GetTransform().GetPosition();
  SetSpeed(speed);
}

int32_t QFEnemy::ChangeHealth(int32_t changeValue) {
  // In 64 bits: the sum may leave the 32-bit range before it is clamped.
  const int64_t sum = static_cast<int64_t>(health) + changeValue;
  // With maxHealth 100, 95 + 10 gives 100, and 30 - 50 gives 0. Die runs before the return, so a
  // caller that receives 0 knows the death has already been handled.
  health = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(sum, maxHealth)));
  if (health == 0) Die();
  return health;
}

int32_t QFEnemy::GetHealth() { return health; }

// The event needs a controller for the level index, while the kill count and the XP each use their
// own lookup and go ahead without it. Items are not dropped here; DropItems is a separate
// operation.
void QFEnemy::Die() {
  // No guard against a second death: each call counts, reports and pays again.
  if (EventManager* events = EventManager::Live())
    if (QFGameController* controller = gameController.Get())
      events->LogMonsterKilledEvent(std::to_string(controller->currentLevel), enemyName, std::to_string(currentRank));
  if (QFGameController* controller = GetWorld().FindObjectOfType<QFGameController>())
    controller->killCount = MathUtil::WrapAdd(controller->killCount, 1);
  if (KRPlayer* hero = GetWorld().FindObjectOfType<KRPlayer>()) hero->AddXP(GetXPReward());
  if (QFPlaySound* sounds = playSound.Get()) sounds->PlaySound(soundDie.Get());
}

int32_t QFEnemy::GetXPReward() {
  // The product is a single-precision step of its own; halves round to even.
  const float reward = static_cast<float>(baseXPReward) * XPRewardMultiplier;
  // For example, 50 * 1.25 = 62.5 becomes 62.
  return MathUtil::RoundToInt(reward);
}

// A successful roll counts dropCount down to 0, so items fall only once; a failed roll leaves the
// count for a later call.
void QFEnemy::DropItems() {
  if (itemDrops.empty()) return;
  Random& random = GetWorld().random;
  // One draw decides every drop.
  if (!(random.Value() < dropChance)) return;
  const int32_t kinds = static_cast<int32_t>(itemDrops.size());
  while (dropCount > 0) {
    dropCount--;
    const Template* original = itemDrops.at(static_cast<size_t>(random.Range(0, kinds))).Get();
    Object* copy = original != nullptr
                       ? Instantiate(*original, *this, GetTransform().GetPosition(), Quaternion::Identity())
                       : nullptr;
    // Drawn even for a missing template, so one bad entry does not shift the other drops' scatter.
    const float dx = random.Range(-dropSpread, dropSpread);
    // The scatter is added after the copy is made and leaves its height unchanged. With dropSpread
    // 2, x and z each move by between -2 and 2.
    const float dz = random.Range(-dropSpread, dropSpread);
    if (copy != nullptr) copy->GetTransform().SetPosition(copy->GetTransform().GetPosition() + Vector3{dx, 0, dz});
  }
}

void QFEnemy::SetSpeed(float setValue) {
  if (NavMeshAgent* agent = thisAgent.Get()) agent->speed = setValue;
}

// The checked access fails on an empty list, so callers test waypoints.empty() first.
Vector3 QFEnemy::PatrolPoint() const { return initialPosition + waypoints.at(static_cast<size_t>(targetWaypoint)); }

Collider* QFEnemy::TriggerVolume() const {
  const std::vector<Collider*> colliders = GetObject().GetComponents<Collider>();
  for (Collider* collider : colliders)
    if (collider->isTrigger) return collider;
  return colliders.empty() ? nullptr : colliders.front();
}

// Everything up to the wait has to be in place together. Clearing chaseTarget stops Update from
// sending the agent back to the hero, and switching the trigger off keeps OnTriggerStay from
// taking the hero again at once. Resetting delayCount gives the monster moveDelay to walk back
// before another patrol point is chosen.
Sequence QFEnemy::StopChasing() {
  if (NavMeshAgent* agent = thisAgent.Get()) agent->isStopped = true;
  chaseTarget.Reset();
  SetSpeed(speed);
  Show(alertEffect, false);
  Show(confusedEffect, true);
  delayCount = moveDelay;
  const Ref<Collider> volume = TriggerVolume();
  if (Collider* collider = volume.Get()) {
    collider->SetEnabled(false);
    // Recorded so that OnEnable can switch the volume back on if the sequence is lost during the
    // wait.
    blindedVolume = volume;
  }
  if (NavMeshAgent* agent = thisAgent.Get()) {
    // A monster without patrol points has nowhere to walk back to: it keeps its destination.
    if (!waypoints.empty()) agent->SetDestination(PatrolPoint());
    agent->isStopped = false;
  }
  co_await WaitSeconds(blindTime);
  // The collider is resolved again after the wait, as it may have gone in the meantime.
  if (Collider* collider = volume.Get()) collider->SetEnabled(true);
  blindedVolume.Reset();
}

// Outside a blind period blindedVolume is empty and this changes nothing.
void QFEnemy::OnEnable() {
  if (Collider* collider = blindedVolume.Get()) collider->SetEnabled(true);
  blindedVolume.Reset();
}

// StopChasing only yields a Sequence; StartSequence is what runs it on this component, which is
// why Register binds this wrapper.
void QFEnemy::StartStopChasing() { StartSequence(StopChasing(), "StopChasing"); }

}  // namespace qd
