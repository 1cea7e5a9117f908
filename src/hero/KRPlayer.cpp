/*
 * Turns experience into a rank and the rank into damage, health and speed, and takes the hero from
 * walking into combat or death. Experience enters through AddXP or SetPlayerXP, passes
 * CalculatePlayerRank and, once the rank has risen and the invulnerability is over, reaches
 * UpdateStats through RankUp, which refills health and sets the agent's speed. The joystick found
 * in Awake holds the navigation agent that the other methods fetch through Agent(). TouchEnemy and
 * Die both disable this component and the joystick canvas.
 */
#include "hero/KRPlayer.h"

#include <algorithm>
#include <cmath>

#include "combat/QFTriviaCombat.h"
#include "flow/QFGameController.h"
#include "hero/KRJoystick.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/log/Debug.h"
#include "platform/math/MathUtil.h"
#include "platform/math/TextFormat.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"
#include "ui/QFUIManager.h"
#include "ui/QFUnitInfo.h"
#include "world/QFEnemy.h"

namespace qd {

void KRPlayer::Register() {
  TypeBuilder<KRPlayer>("KRPlayer")
      .Field("thisAnimator", &KRPlayer::thisAnimator)
      .Field("moveAnimationSpeed", &KRPlayer::moveAnimationSpeed)
      .Field("thisTransform", &KRPlayer::thisTransform)
      .Field("thisJoystick", &KRPlayer::thisJoystick)
      .Field("playerName", &KRPlayer::playerName)
      .Field("playerIcon", &KRPlayer::playerIcon)
      .Field("currentRank", &KRPlayer::currentRank)
      .Field("previousRank", &KRPlayer::previousRank)
      .Field("currentXP", &KRPlayer::currentXP)
      .Field("baseXPIncrease", &KRPlayer::baseXPIncrease)
      .Field("XPToNextRank", &KRPlayer::XPToNextRank)
      .Field("rankUpObject", &KRPlayer::rankUpObject)
      .Field("baseSpeed", &KRPlayer::baseSpeed)
      .Field("speed", &KRPlayer::speed)
      .Field("baseHealth", &KRPlayer::baseHealth)
      .Field("health", &KRPlayer::health)
      .Field("maxHealth", &KRPlayer::maxHealth)
      .Field("invinsible", &KRPlayer::invinsible)
      .Field("isDead", &KRPlayer::isDead)
      .Field("baseDamage", &KRPlayer::baseDamage)
      .Field("damage", &KRPlayer::damage)
      .Field("baseQuestionTime", &KRPlayer::baseQuestionTime)
      .Field("attackAnimation", &KRPlayer::attackAnimation)
      .Field("attackEffect", &KRPlayer::attackEffect)
      .Field("inCombat", &KRPlayer::inCombat)
      .Field("triviaCombat", &KRPlayer::triviaCombat)
      .Field("lastHitBy", &KRPlayer::lastHitBy)
      .Op("UpdateStats", &KRPlayer::UpdateStats)
      .Op("UpdateSpeed", &KRPlayer::UpdateSpeed)
      .Op("ChangeHealth", &KRPlayer::ChangeHealth)
      .Op("GetHealth", &KRPlayer::GetHealth)
      .Op("Die", &KRPlayer::Die)
      .Op("TouchEnemy", &KRPlayer::TouchEnemy)
      .Op("CalculatePlayerRank", &KRPlayer::CalculatePlayerRank)
      .Op("RankUp", &KRPlayer::RankUp)
      .Op("CalculateXPToNextRank", &KRPlayer::CalculateXPToNextRank)
      .Op("CalculateRankFromXP", &KRPlayer::CalculateRankFromXP)
      .Op("AddXP", &KRPlayer::AddXP)
      .Op("SetPlayerXP", &KRPlayer::SetPlayerXP);
}

NavMeshAgent* KRPlayer::Agent() const {
  KRJoystick* joystick = thisJoystick.Get();
  return joystick != nullptr ? joystick->playerAgent.Get() : nullptr;
}

void KRPlayer::Awake() {
  thisTransform = &GetObject();
  thisJoystick = GetWorld().FindObjectOfType<KRJoystick>();
  // The agent must be on the joystick before UpdateStats runs, because Agent() looks for it there.
  if (KRJoystick* joystick = thisJoystick.Get())
    if (NavMeshAgent* agent = GetComponent<NavMeshAgent>()) joystick->playerAgent = agent;
  // Sets previousRank to the starting rank, so a hero created at a higher rank is not announced as
  // having just risen.
  UpdateStats();
}

void KRPlayer::Start() {
  if (QFTriviaCombat* combat = triviaCombat.Get()) combat->player = this;
  if (Object* effect = attackEffect.Get()) effect->SetActive(false);
}

void KRPlayer::Update() {
  // While the game is paused neither the steering nor the invulnerability countdown moves on.
  if (GetTime().timeScale == 0) return;
  NavMeshAgent* agent = Agent();
  if (agent != nullptr) {
    // A non-null agent proves that the joystick exists too, since Agent() reads it from there;
    // hence no second check.
    thisJoystick->CalculateDirection();
    const float v = agent->GetVelocity().Magnitude();
    if (Animator* animator = thisAnimator.Get()) {
      animator->SetFloat("MoveSpeed", v);
      animator->SetFloat("MoveAnimationSpeed", v * moveAnimationSpeed);
    }
  }
  if (invinsible > 0) invinsible -= GetTime().deltaTime;
}

void KRPlayer::UpdateStats() {
  previousRank = currentRank;
  DeriveStats(currentRank);
}

// Rank 4 with the default bases: r is 3, damage is 10 + 20 * 3 = 70, and maxHealth is 100 + 50 *
// (3 / 2) = 150. The integer division makes health grow only at every second rank, while damage
// grows at each one.
void KRPlayer::DeriveStats(int32_t rank) {
  const int32_t r = MathUtil::WrapSub(rank, 1);
  damage = MathUtil::WrapAdd(baseDamage, MathUtil::WrapMul(20, r));
  maxHealth = MathUtil::WrapAdd(baseHealth, MathUtil::WrapMul(50, MathUtil::DivTrunc(r, 2)));
  health = maxHealth;
  // The product is a float step of its own: 0.1f * 10 must give exactly 1.
  const float bonus = 0.1f * static_cast<float>(MathUtil::DivTrunc(r, 100));
  // Rank 1001 gives r = 1000, ten full hundreds and a bonus of 1, so a base speed of 5 becomes 6.
  speed = MathUtil::WrapAdd(baseSpeed, MathUtil::ToInt32Clamped(bonus));
  if (QFUIManager* ui = QFUIManager::Instance.Get())
    if (QFUnitInfo* panel = ui->playerInfoWorld.Get()) {
      panel->SetHealth(static_cast<float>(health) / static_cast<float>(maxHealth));
      panel->SetRank(currentRank);
    }
  UpdateSpeed(static_cast<float>(speed));
}

void KRPlayer::UpdateSpeed(float setValue) {
  NavMeshAgent* agent = Agent();
  // Without a joystick Agent() has nothing to return, so the hero's own component takes the speed
  // instead.
  if (agent == nullptr) agent = GetComponent<NavMeshAgent>();
  if (agent != nullptr) agent->speed = setValue;
}

// With 30 health a change of -50 ends at 0 and calls Die; with 90 of 100 a change of 50 ends at
// 100.
int32_t KRPlayer::ChangeHealth(int32_t changeValue) {
  // In 64 bits: the sum itself may leave the 32-bit range before it is clamped.
  const int64_t sum = static_cast<int64_t>(health) + changeValue;
  health = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(sum, maxHealth)));
  if (health <= 0) Die(lastHitBy);
  return health;
}

int32_t KRPlayer::GetHealth() { return health; }

void KRPlayer::Die(const std::string& killedBy) {
  // ChangeHealth calls Die again for a further hit at 0 health; this check keeps GameOver to a
  // single call.
  if (isDead) return;
  SetEnabled(false);
  if (KRJoystick* joystick = thisJoystick.Get())
    if (Canvas* canvas = joystick->joystickcanvas.Get()) canvas->SetEnabled(false);
  if (Animator* animator = thisAnimator.Get()) {
    animator->Play("Die");
    animator->SetBool("IsDead", true);
  }
  isDead = true;
  if (QFGameController* controller = GetWorld().FindObjectOfType<QFGameController>()) controller->GameOver(killedBy);
}

void KRPlayer::TouchEnemy(QFEnemy* enemy) {
  // inCombat is set at once below, so touching a second enemy during a fight changes nothing. A
  // hero without health starts no fight.
  if (inCombat || health <= 0) return;
  inCombat = true;
  if (KRJoystick* joystick = thisJoystick.Get()) {
    joystick->SetEnabled(false);
    if (Canvas* canvas = joystick->joystickcanvas.Get()) canvas->SetEnabled(false);
  }
  if (NavMeshAgent* agent = Agent()) agent->Warp(GetTransform().GetPosition());
  SetEnabled(false);
  if (QFTriviaCombat* combat = triviaCombat.Get()) {
    // The enemy is handed over before EnterCombat is called and its sequence started.
    combat->SetEnemy(enemy);
    combat->StartSequence(combat->EnterCombat(), "EnterCombat");
  }
}

void KRPlayer::CalculatePlayerRank() {
  currentRank = CalculateRankFromXP(currentXP);
  Debug::Log(TextFormat::Format("Player rank: {0}", {std::to_string(currentRank)}));
  // During invulnerability the new rank is stored but not announced. previousRank stays behind, so
  // the next experience change after the countdown still triggers RankUp.
  if (invinsible <= 0) RankUp();
}

void KRPlayer::RankUp() {
  // UpdateStats levels the two ranks at the end, so a rise is announced once however often this is
  // called. A lower rank leaves the statistics as they are.
  if (currentRank <= previousRank) return;
  if (Animator* badge = rankUpObject.Get()) {
    badge->Play("RankUp");
    if (Object* label = badge->GetObject().FindChild("Base/Icon/Text"))
      if (Text* text = label->GetComponent<Text>()) text->text = std::to_string(currentRank);
  }
  UpdateStats();
}

// The result is a total, not what is left to earn: rank 1 gives 1 * (25 + 25) = 50 and rank 2
// gives 2 * (50 + 25) = 150. These totals fit CalculateRankFromXP while baseXPIncrease is 25 too.
int32_t KRPlayer::CalculateXPToNextRank(int32_t playerRank) {
  return MathUtil::WrapMul(playerRank, MathUtil::WrapAdd(MathUtil::WrapMul(xpStep, playerRank), xpStep));
}

// Solves the quadratic behind the experience totals for the rank. With b = 25 and 149 XP, a is 25
// * 621 = 15525, its root about 124.6, s rounds to 150, and 150 / 50 is rank 3; 148 XP rounds to
// 149 and stays at rank 2.
int32_t KRPlayer::CalculateRankFromXP(int32_t XP) {
  const int32_t b = baseXPIncrease;
  const int32_t divisor = MathUtil::WrapMul(2, b);
  // Doubling can wrap to 0 for a non-zero step, so the divisor is tested as well.
  if (b == 0 || divisor == 0) return 0;
  const int32_t a = MathUtil::WrapMul(b, MathUtil::WrapAdd(b, MathUtil::WrapMul(4, XP)));
  // Single precision on purpose: the table's thresholds (149, not 150, for rank 3) depend on it.
  // A negative a (wrapped) gives NaN, which rounds to 0.
  const float s = std::sqrt(static_cast<float>(a)) + static_cast<float>(b);
  return MathUtil::DivTrunc(MathUtil::RoundToInt(s), divisor);
}

void KRPlayer::AddXP(int32_t XP) {
  Debug::Log(TextFormat::Format("Rewarded XP: {0}", {std::to_string(XP)}));
  SetPlayerXP(MathUtil::WrapAdd(currentXP, XP));
}

void KRPlayer::SetPlayerXP(int32_t XP) {
  currentXP = XP;
  Debug::Log(TextFormat::Format("Player XP: {0}", {std::to_string(currentXP)}));
  // From the rank before this change.
  XPToNextRank = CalculateXPToNextRank(currentRank);
  Debug::Log(TextFormat::Format("XP to next rank: {0}", {std::to_string(XPToNextRank)}));
  CalculatePlayerRank();
}

}  // namespace qd
