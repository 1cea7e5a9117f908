#include "hero/EnableCameraDepthInForward.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void EnableCameraDepthInForward::Register() {
  TypeBuilder<EnableCameraDepthInForward>("EnableCameraDepthInForward")
      .NotYetBuilt();
}

}  // namespace qd
