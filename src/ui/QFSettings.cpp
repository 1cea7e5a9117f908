#include "ui/QFSettings.h"

#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

Ref<QFSettings> QFSettings::Instance;
bool QFSettings::VibrationsEnabled = true;

void QFSettings::Register() {
  TypeBuilder<QFSettings>("QFSettings")
      .NotYetBuilt();
}

void QFSettings::Awake() {
  if (Instance && Instance.Get() != this) {
    GetWorld().Destroy(&GetObject());
    return;
  }
  Instance = this;
}

}  // namespace qd
