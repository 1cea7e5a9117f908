#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class QFPlaySound;

// A coin that flies to the hero when touched and adds to the coin total. It removes its own
// object 20 s of scaled time after it was created, collected or not.
class QFCoin : public Component {
 public:
  Ref<Object> thisTransform;
  Ref<Object> playerTransform;
  Ref<Animator> animator;  // plays "Pickup", which is expected to hide the coin
  int32_t value = 1;
  bool isPicked = false;
  Ref<QFPlaySound> playSound;

  static constexpr float lifetime = 20;         // [s of scaled time] from creation to removal
  static constexpr float magnetTime = 1;        // [s of scaled time] longest flight before collection
  static constexpr float magnetRate = 10;       // per second: a frame of dt covers dt * 10 of the way
  static constexpr float catchDistance = 0.8f;  // [world units] closer than this ends the flight

  // One frame of a pickup's flight toward the hero, shared with the heart: moves `pickup` and
  // gives the flight time left after `dt` [s of scaled time], cut short once it is caught. Either
  // object may be null (gone); the flight then only runs out.
  static float MagnetStep(Object* pickup, const Object* hero, float timeout, float dt);

  static void Register();
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  // Pulls the coin toward the hero for up to about 1 s of scaled time, then collects it.
  Sequence Magnetize();
  void Pickup();
  // Takes the coin out of play without paying anything.
  void Remove();

 private:
  // Reached by name: starts the sequence on this component.
  void StartMagnetize();
};

}  // namespace qd
