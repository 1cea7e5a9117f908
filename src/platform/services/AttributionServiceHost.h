#pragma once
#include <string_view>

#include "platform/core/Component.h"

namespace qd {

// The attribution service's presence in the scene: it must sit on an object named
// `objectName`, and tells the service of the world (when one is bound) that it is there.
class AttributionServiceHost : public Component {
 public:
  static constexpr std::string_view objectName = "AttributionService";

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace qd
