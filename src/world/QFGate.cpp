#include "world/QFGate.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void QFGate::Register() {
  TypeBuilder<QFGate>("QFGate")
      .Field("isOpen", &QFGate::isOpen)
      .Op("UnlockGate", &QFGate::UnlockGate)
      .NotYetBuilt();
}

void QFGate::UnlockGate() {}

}  // namespace qd
