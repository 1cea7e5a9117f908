#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// Makes sure the camera on its object renders a depth texture: a camera asked for none is
// asked for depth; one asked for any texture already is left alone.
class EnableCameraDepthInForward : public Component {
 public:
  static void Register();
  void Start() override;
};

}  // namespace qd
