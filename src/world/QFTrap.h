#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class KRPlayer;

// A spike trap that cycles up and down and hurts the hero on contact.
class QFTrap : public Component {
 public:
  int32_t damage = 5;
  Ref<Animator> animator;
  float spikeUpTime = 2;  // [seconds]
  float spikeDownTime = 3;  // [seconds]

  static void Register();
  void SpikesUp();
  void SpikesDown();
  // Halts the hero for 0.2 s.
  Sequence StopAndMove(KRPlayer* thisPlayer);

 private:
  // Reached by name: starts the sequence on this component.
  void StartStopAndMove(KRPlayer* thisPlayer);
};

}  // namespace qd
