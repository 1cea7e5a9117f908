#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace qd {

// Starts the attribution service once, before its object's first tick, with the game's app
// token setting.
class AttributionManager : public Component {
 public:
  // The key of the app token in the game's settings (game.json "settings").
  static constexpr std::string_view appTokenSetting = "attributionAppToken";

  static void Register();

  void Start() override;
  void InitAttribution(const std::string& appToken);
};

}  // namespace qd
