#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qd {

// Eases its object between its starting pose and a focused pose for one second after each switch.
class FocusedCameraTransition : public Component {
 public:
  bool isFocused = false;
  Ref<Object> FocusedCameraTransform;  // the focused pose
  Vector3 initialPosition;
  Quaternion initialRotation;
  float timeout = 0;  // [seconds] left in the current transition

  static void Register();
  void SwitchCameraMode();
  void SwitchToBattleCamera();
};

}  // namespace qd
