#pragma once
#include "platform/core/Component.h"

namespace qd {

// Restarts the whole game by reloading the active scene (the persistent one) in single mode.
class QFLevelLoader : public Component {
 public:
  static void Register();
  void RestartLevel();
};

}  // namespace qd
