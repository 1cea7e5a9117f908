#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// Makes sure the camera on its object renders a depth texture.
class EnableCameraDepthInForward : public Component {
 public:
  static void Register();
};

}  // namespace qd
