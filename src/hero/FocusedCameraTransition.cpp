#include "hero/FocusedCameraTransition.h"

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void FocusedCameraTransition::Register() {
  TypeBuilder<FocusedCameraTransition>("FocusedCameraTransition")
      .Field("isFocused", &FocusedCameraTransition::isFocused)
      .Field("FocusedCameraTransform", &FocusedCameraTransition::FocusedCameraTransform)
      .Field("initialPosition", &FocusedCameraTransition::initialPosition)
      .Field("initialRotation", &FocusedCameraTransition::initialRotation)
      .Field("timeout", &FocusedCameraTransition::timeout)
      .Op("SwitchCameraMode", &FocusedCameraTransition::SwitchCameraMode)
      .Op("SwitchToBattleCamera", &FocusedCameraTransition::SwitchToBattleCamera)
      .NotYetBuilt();
}

void FocusedCameraTransition::SwitchCameraMode() {}

void FocusedCameraTransition::SwitchToBattleCamera() {}

}  // namespace qd
