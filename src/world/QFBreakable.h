#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class NavMeshObstacle;
class QFPlaySound;
class Template;

// A pot that breaks once when the hero touches it, may drop pickups and then stops blocking
// the navigation agents.
class QFBreakable : public Component {
 public:
  Ref<Animator> animator;
  Ref<NavMeshObstacle> navmeshObstacle;
  bool isBroken = false;
  std::vector<Ref<Template>> itemDrops;
  int32_t dropCount = 1;
  float dropChance = 0.8f;
  Ref<QFPlaySound> playSound;

  static constexpr float obstacleOffDelay = 0.8f;  // [s of scaled time] from the break to the obstacle going

  static void Register();
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  // With probability dropChance, copies dropCount random entries of itemDrops at the pot.
  void DropItems();
  void DisableObstacle();
};

}  // namespace qd
