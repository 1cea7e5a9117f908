#pragma once
#include <string>
#include <vector>

#include "app/FocusPause.h"
#include "platform/input/WindowEvent.h"
#include "platform/math/Vector2.h"

namespace qd {

class World;

// A window's events as the game takes them, the same for the desktop window and the browser
// canvas: the pointer through the focus pause (a press that continues a frozen game goes no
// further), keys while not frozen, typed text into the field being edited (inside the frame,
// as a script's text is), and a finger still down lifted when focus goes.
class WindowInput {
 public:
  // Adds the stage that hands typed text to the edited field. Once, before the first frame.
  void AddStages(World& world);
  // Takes one frame's events. False when the window was closed.
  bool Take(const std::vector<WindowEvent>& events, World& world);

  const FocusPause& Pause() const { return pause; }

 private:
  void Pointer(const WindowEvent& event, World& world);
  void Lift(World& world);

  FocusPause pause;
  std::string typed;
  bool held = false;
  Vector2 last;
};

}  // namespace qd
