#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// Bobs its object up and down.
class Floater : public Component {
 public:
  float offset = 0;  // [radians] phase
  float speed = 0;  // [radians per second]
  float range = 10;  // height above and below the rest point

  static void Register();
};

}  // namespace qd
