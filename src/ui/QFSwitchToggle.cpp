#include "ui/QFSwitchToggle.h"

#include "platform/data/TypeBuilder.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Slider.h"

namespace qd {

void QFSwitchToggle::Register() {
  TypeBuilder<QFSwitchToggle>("QFSwitchToggle")
      .Field("setting", &QFSwitchToggle::setting)
      .Field("tintCanvasGroup", &QFSwitchToggle::tintCanvasGroup)
      .Field("slider", &QFSwitchToggle::slider)
      .Field("tintAlpha", &QFSwitchToggle::tintAlpha)
      .Field("timeElapsed", &QFSwitchToggle::timeElapsed)
      .Field("lerpDuration", &QFSwitchToggle::lerpDuration)
      .Op("Set", &QFSwitchToggle::Set)
      .NotYetBuilt();
}

void QFSwitchToggle::Set(float /*newValue*/) {}

}  // namespace qd
