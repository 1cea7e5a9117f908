#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class QFPlaySound;

// A coin that flies to the hero when touched and adds to the coin total.
class QFCoin : public Component {
 public:
  Ref<Object> thisTransform;
  Ref<Object> playerTransform;
  Ref<Animator> animator;
  int32_t value = 1;
  bool isPicked = false;
  Ref<QFPlaySound> playSound;

  static void Register();
  Sequence Magnetize();
  void Pickup();
  void Remove();

 private:
  // Reached by name: starts the sequence on this component.
  void StartMagnetize();
};

}  // namespace qd
