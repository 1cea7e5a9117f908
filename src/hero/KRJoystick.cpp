#include "hero/KRJoystick.h"

#include "hero/KRPlayer.h"
#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

void KRJoystick::Register() {
  TypeBuilder<KRJoystick>("KRJoystick")
      .Field("player", &KRJoystick::player)
      .Field("playerTransform", &KRJoystick::playerTransform)
      .Field("playerAgent", &KRJoystick::playerAgent)
      .Field("initialTapPosition", &KRJoystick::initialTapPosition)
      .Field("currentTapPosition", &KRJoystick::currentTapPosition)
      .Field("dragDirection", &KRJoystick::dragDirection)
      .Field("cameraDirection", &KRJoystick::cameraDirection)
      .Field("joystickcanvas", &KRJoystick::joystickcanvas)
      .Field("joystickBase", &KRJoystick::joystickBase)
      .Field("joystickCenter", &KRJoystick::joystickCenter)
      .Field("joystickDirection", &KRJoystick::joystickDirection)
      .Field("joystickSize", &KRJoystick::joystickSize)
      .Field("joystickDragDistance", &KRJoystick::joystickDragDistance)
      .Field("rotateSensitivity", &KRJoystick::rotateSensitivity)
      .Field("idleTime", &KRJoystick::idleTime)
      .Field("idleTimeCount", &KRJoystick::idleTimeCount)
      .Field("idleObject", &KRJoystick::idleObject)
      .Op("CalculateDirection", &KRJoystick::CalculateDirection)
      .NotYetBuilt();
}

void KRJoystick::CalculateDirection() {}

}  // namespace qd
