#pragma once
#include "platform/core/Component.h"

namespace qd {

// Keyboard driver for trying the console out: F1 a message, F2 a warning, F3 an error, F4
// held an error every frame, F5 and F6 unhandled failures the engine reports as exceptions.
class LogwellTestScript : public Component {
 public:
  static void Register();
  void Update() override;
};

}  // namespace qd
