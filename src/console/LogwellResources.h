#pragma once
#include "console/LogwellLogType.h"
#include "console/LogwellStyle.h"
#include "platform/core/Component.h"

namespace qd {

class Sprite;

// The log console's style holder. It sits on an object of the console's own layout, so a
// layout carries its look with it and the console finds it by reference.
class LogwellResources : public Component {
 public:
  LogwellStyle DefaultStyle;

  static void Register();

  // Warning and Info have their own; any other value gets the error one.
  Sprite* GetIconSpriteFromLogType(LogwellLogType type) const;
  Color GetColorFromLogType(LogwellLogType type) const;
};

}  // namespace qd
