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

  static constexpr float transitionTime = 1;  // [seconds of scaled time] of easing after a switch
  static constexpr float easeRate = 5;        // share of the remaining gap per second

  static void Register();
  void Start() override;
  void Update() override;
  // Flips isFocused and eases toward the other pose for the next second.
  void SwitchCameraMode();
  // Eases back toward the initial pose for the next second.
  void SwitchToBattleCamera();
};

}  // namespace qd
