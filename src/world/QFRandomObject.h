#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// Shows one randomly chosen variant of a decoration, turned by a random angle about the
// vertical axis, before its first tick. With no variants listed it does nothing at all: there is
// nothing to show, and a prop left as authored is safer than one turned with nothing chosen.
class QFRandomObject : public Component {
 public:
  std::vector<Ref<Object>> objects;
  float randomRotationY = 360;  // [degrees] largest random turn about the vertical axis

  static void Register();
  void Start() override;
  // Deactivates every variant, then activates one at random.
  void RandomObject();
};

}  // namespace qd
