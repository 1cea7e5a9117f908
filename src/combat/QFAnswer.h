#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace qd {

// Data on each answer button: what the option shown on it is. Written each time a question is
// prepared, read when the button is clicked.
class QFAnswer : public Component {
 public:
  bool isCorrect = false;  // the button shows the question's correct option
  // The shown option's index in the question's options (0 is the correct one), not the button's
  // place on the screen; -1 until a question is prepared.
  int32_t btnUIIndex = -1;

  static void Register();
};

}  // namespace qd
