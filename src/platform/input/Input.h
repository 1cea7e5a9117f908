#pragma once
#include <unordered_set>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace qd {

enum class PointerAction { Down, Move, Up };

// Pointer and keyboard state as the game sees it during one frame. Backends queue raw events
// at any time; Sample() (frame step 2) turns them into this frame's pressed/held/released state.
// Positions are screen pixels, origin bottom left.
class Input {
 public:
  void QueuePointer(PointerAction action, Vector2 position);
  void QueueKey(KeyCode key, bool down);
  void Sample();

  // The primary pointer (mouse or first touch).
  bool GetPointerDown() const { return pointerDown; }  // pressed this frame
  bool GetPointer() const { return pointerHeld; }      // held (also in the frame it was pressed)
  bool GetPointerUp() const { return pointerUp; }      // released this frame
  Vector2 PointerPosition() const { return pointerPosition; }

  bool GetKeyDown(KeyCode key) const { return keysDown.count(key) != 0; }
  bool GetKey(KeyCode key) const { return keysHeld.count(key) != 0; }
  bool GetKeyUp(KeyCode key) const { return keysUp.count(key) != 0; }

 private:
  struct PointerEvent {
    PointerAction action;
    Vector2 position;
  };
  struct KeyEvent {
    KeyCode key;
    bool down;
  };
  std::vector<PointerEvent> pointerQueue;
  std::vector<KeyEvent> keyQueue;
  bool pointerDown = false, pointerHeld = false, pointerUp = false;
  Vector2 pointerPosition;
  std::unordered_set<KeyCode> keysDown, keysHeld, keysUp;
};

// The screen the game is drawn on [pixels].
struct Screen {
  int width = 540;
  int height = 960;
  float dpi = 160;
};

}  // namespace qd
