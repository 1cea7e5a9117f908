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

// A pot that breaks when the hero touches it and may drop pickups.
class QFBreakable : public Component {
 public:
  Ref<Animator> animator;
  Ref<NavMeshObstacle> navmeshObstacle;
  bool isBroken = false;
  std::vector<Ref<Template>> itemDrops;
  int32_t dropCount = 1;
  float dropChance = 0.8f;
  Ref<QFPlaySound> playSound;

  static void Register();
  void DropItems();
  void DisableObstacle();
};

}  // namespace qd
