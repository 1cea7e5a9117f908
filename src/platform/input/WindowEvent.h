#pragma once
#include <string>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace qd {

// One thing that happened to the window (desktop or browser canvas), in the engine's terms.
struct WindowEvent {
  enum class Kind { Quit, FocusLost, FocusGained, Pointer, Key, Text };

  Kind kind = Kind::Quit;
  PointerAction action = PointerAction::Move;  // Pointer
  Vector2 position;                            // Pointer: [pixels of the drawable, origin bottom left]
  KeyCode key = KeyCode::None;                 // Key
  bool down = false;                           // Key
  std::string text;                            // Text: typed characters, UTF-8
};

}  // namespace qd
