#include "platform/input/Input.h"

namespace qd {

void Input::QueuePointer(PointerAction action, Vector2 position) { pointerQueue.push_back({action, position}); }

void Input::QueueKey(KeyCode key, bool down) { keyQueue.push_back({key, down}); }

void Input::Sample() {
  // Events are applied in order until one would undo a press or release of this same frame;
  // the rest waits for the next frame, so a quick tap still shows as a press, then a release.
  pointerDown = pointerUp = false;
  size_t used = 0;
  for (; used < pointerQueue.size(); ++used) {
    const PointerEvent& e = pointerQueue[used];
    if (e.action == PointerAction::Down) {
      if (pointerUp) break;
      if (!pointerHeld) pointerDown = true;
      pointerHeld = true;
    } else if (e.action == PointerAction::Up) {
      if (pointerDown) break;
      if (pointerHeld) pointerUp = true;
      pointerHeld = false;
    }
    pointerPosition = e.position;
  }
  pointerQueue.erase(pointerQueue.begin(), pointerQueue.begin() + static_cast<std::ptrdiff_t>(used));

  keysDown.clear();
  keysUp.clear();
  used = 0;
  for (; used < keyQueue.size(); ++used) {
    const KeyEvent& e = keyQueue[used];
    if (e.down) {
      if (keysUp.count(e.key)) break;
      if (keysHeld.insert(e.key).second) keysDown.insert(e.key);
    } else {
      if (keysDown.count(e.key)) break;
      if (keysHeld.erase(e.key)) keysUp.insert(e.key);
    }
  }
  keyQueue.erase(keyQueue.begin(), keyQueue.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace qd
