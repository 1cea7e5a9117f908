#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// Shows one randomly chosen variant of a decoration, turned by a random angle.
class QFRandomObject : public Component {
 public:
  std::vector<Ref<Object>> objects;
  float randomRotationY = 360;  // [degrees] largest random turn about the vertical axis

  static void Register();
  void RandomObject();
};

}  // namespace qd
