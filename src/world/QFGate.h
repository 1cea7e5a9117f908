#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// The level's exit gate: once unlocked, walking into it finishes the level.
class QFGate : public Component {
 public:
  bool isOpen = false;

  static void Register();
  void UnlockGate();
};

}  // namespace qd
