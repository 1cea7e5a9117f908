#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class KRPlayer;

// A spike trap that cycles its spikes down and up and hurts the hero on every entry into its
// trigger volume, whatever the spikes show, unless the hero is invulnerable or dead.
class QFTrap : public Component {
 public:
  int32_t damage = 5;
  Ref<Animator> animator;
  float spikeUpTime = 2;    // [seconds]
  float spikeDownTime = 3;  // [seconds]

  static constexpr float haltTime = 0.2f;  // [s of scaled time] the hero stands still after a hit

  static void Register();
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void SpikesUp();
  void SpikesDown();
  // Halts the hero for 0.2 s.
  Sequence StopAndMove(KRPlayer* thisPlayer);

 private:
  // Reached by name: starts the sequence on this component.
  void StartStopAndMove(KRPlayer* thisPlayer);
};

}  // namespace qd
