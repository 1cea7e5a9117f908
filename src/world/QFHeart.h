#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class AudioClip;
class AudioSource;
class KRPlayer;

// A heart that flies to the hero when touched, restores health and adds coins (counting as one
// coin pickup). It removes its own object 20 s of scaled time after it was created.
class QFHeart : public Component {
 public:
  Ref<Object> thisTransform;
  Ref<Object> playerTransform;
  Ref<KRPlayer> player;
  Ref<Animator> animator;
  int32_t value = 10;
  bool isPicked = false;
  Ref<AudioSource> audioSource;
  Ref<AudioClip> pickupSound;

  static void Register();
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  // Pulls the heart toward the hero for up to about 1 s of scaled time, then collects it.
  Sequence Magnetize();
  void Pickup();

 private:
  // Reached by name: starts the sequence on this component.
  void StartMagnetize();
};

}  // namespace qd
