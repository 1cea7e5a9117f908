#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qd {

class Animator;
class AudioClip;
class Collider;
class KRPlayer;
class NavMeshAgent;
class QFGameController;
class QFPlaySound;
class Sprite;
class Template;

// A monster: patrols, chases the hero when it comes near and starts a combat on contact.
class QFEnemy : public Component {
 public:
  Ref<Animator> thisAnimator;
  float moveAnimationSpeed = 0.3f;
  Ref<NavMeshAgent> thisAgent;
  Vector3 initialPosition;  // patrol anchor, set by SetStats
  std::string enemyName = "Spider";
  Ref<Sprite> enemyIcon;
  int32_t currentRank = 1;
  float baseSpeed = 5;
  float speed = 5;
  int32_t baseHealth = 100;
  int32_t health = 100;
  int32_t maxHealth = 100;
  int32_t baseDamage = 10;
  int32_t damage = 10;
  int32_t attackAnimation = 1;
  Ref<Object> attackEffect;
  std::vector<Vector3> waypoints;  // patrol points, as offsets from initialPosition
  int32_t targetWaypoint = 0;
  float moveDelay = 3;   // [seconds] between two patrol destinations
  float delayCount = 0;  // [seconds] left of the current wait
  bool randomPoints = true;
  Ref<KRPlayer> chaseTarget;  // empty while patrolling
  float chaseMultiplier = 1.5f;
  float chaseTime = 2;          // [seconds]
  float maxChaseDistance = 20;  // [world units] leash from the current patrol point
  Ref<Object> alertEffect;
  Ref<Object> confusedEffect;
  int32_t baseXPReward = 50;
  float XPRewardMultiplier = 1;
  std::vector<Ref<Template>> itemDrops;
  int32_t dropCount = 1;
  float dropChance = 0.8f;
  float dropSpread = 0;  // [world units] largest scatter along x and z
  Ref<QFPlaySound> playSound;
  Ref<AudioClip> soundAttack;
  Ref<AudioClip> soundHurt;
  Ref<AudioClip> soundDie;
  EventList deathActions;  // run by the combat on victory
  Ref<QFGameController> gameController;

  static constexpr float contactDistance = 1.5f;  // [world units] closer than this to the hero starts a combat
  static constexpr float blindTime = 1;           // [seconds of scaled time] StopChasing keeps the trigger off

  static void Register();
  void Awake() override;
  void Start() override;
  void Update() override;
  // Only a body whose object carries a live KRPlayer counts; no tag is tested.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  void SetStats();
  // Returns the new health.
  int32_t ChangeHealth(int32_t changeValue);
  int32_t GetHealth();
  void Die();
  int32_t GetXPReward();
  void DropItems();
  void SetSpeed(float setValue);
  // Gives up the chase and keeps the trigger volume off for blindTime.
  Sequence StopChasing();
  // A monster hidden during its blind second (a fight elsewhere) loses that sequence: it gets
  // its trigger volume back when it is shown again, or it would never see the hero again.
  void OnEnable() override;

 private:
  Ref<Collider> blindedVolume;  // the volume StopChasing switched off, until it is back on

  // Reached by name: starts the sequence on this component.
  void StartStopChasing();
  // The current patrol point, initialPosition + waypoints[targetWaypoint] (checked access).
  Vector3 PatrolPoint() const;
  // The trigger volume: the first trigger collider of this object, else its first collider.
  Collider* TriggerVolume() const;
  // Takes the hero as the chase target at chase speed; null when `other` carries no hero.
  KRPlayer* TakeTarget(Collider& other);
};

}  // namespace qd
