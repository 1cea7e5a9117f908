#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class KRJoystick;
class NavMeshAgent;
class QFEnemy;
class QFTriviaCombat;
class Sprite;

// The hero: rank and experience, the statistics derived from the rank, health and death, the
// hand-over of a touched enemy to the combat, steering and the walk animation each frame, and
// a short invulnerability after each spawn. Integer statistics use 32-bit arithmetic that wraps
// where it overflows.
class KRPlayer : public Component {
 public:
  // States "Spawn", "Die" and the combat states; floats "MoveSpeed", "MoveAnimationSpeed"; bool "IsDead".
  Ref<Animator> thisAnimator;
  float moveAnimationSpeed = 0.3f;  // walking speed to walk animation playback
  Ref<Object> thisTransform;        // the hero's own object, taken at creation
  Ref<KRJoystick> thisJoystick;     // found at creation
  std::string playerName = "Spider";
  Ref<Sprite> playerIcon;
  int32_t currentRank = 1;
  int32_t previousRank = 1;  // rank of the last derived statistics; a higher rank is announced
  int32_t currentXP = 0;
  int32_t baseXPIncrease = 25;  // the experience step of the rank formula
  int32_t XPToNextRank = 0;     // diagnostic only
  Ref<Animator> rankUpObject;   // state "RankUp", label at the child path "Base/Icon/Text"
  int32_t baseSpeed = 5;        // [world units per second] at rank 1
  int32_t speed = 5;            // [world units per second] given to the navigation agent
  int32_t baseHealth = 100;
  int32_t health = 100;
  int32_t maxHealth = 100;
  float invinsible = 1;  // [seconds of scaled time] of invulnerability left
  bool isDead = false;
  int32_t baseDamage = 10;
  int32_t damage = 10;            // taken from an enemy per right answer
  int32_t baseQuestionTime = 10;  // [seconds] countdown of every question
  int32_t attackAnimation = 1;    // number inside the attack state names
  Ref<Object> attackEffect;
  bool inCombat = false;
  Ref<QFTriviaCombat> triviaCombat;
  std::string lastHitBy = "na";  // "spike", "Monster:<name>" or "na"

  static constexpr int32_t xpStep = 25;  // fixed step of CalculateXPToNextRank

  static void Register();
  void Awake() override;
  void Start() override;
  void Update() override;

  void UpdateStats();
  // Health, damage and speed for `rank`, at full health; previousRank stays. For a hero whose
  // stored rank is restored after its creation.
  void DeriveStats(int32_t rank);
  void UpdateSpeed(float setValue);
  // Adds changeValue, keeps the result in 0..maxHealth and returns it; dies at 0.
  int32_t ChangeHealth(int32_t changeValue);
  int32_t GetHealth();
  void Die(const std::string& killedBy);
  void TouchEnemy(QFEnemy* enemy);
  void CalculatePlayerRank();
  void RankUp();
  int32_t CalculateXPToNextRank(int32_t playerRank);
  int32_t CalculateRankFromXP(int32_t XP);
  void AddXP(int32_t XP);
  void SetPlayerXP(int32_t XP);

 private:
  // The agent handed to the joystick, or null.
  NavMeshAgent* Agent() const;
};

}  // namespace qd
