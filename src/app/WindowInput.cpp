/*
 * Turns window events into game input, filtered by the focus pause. Take queues pointer and key
 * events on the world at once, but gathers typed text until the Input stage hands it to the
 * focused field. The stage holds a pointer to this object, which must therefore outlive the
 * world's frames.
 */
#include "app/WindowInput.h"

#include "platform/core/World.h"
#include "platform/widgets/InputField.h"

namespace qd {

void WindowInput::AddStages(World& world) {
  world.AddStage(FrameStage::Input, [this](World& w) {
    if (typed.empty()) return;
    if (InputField* field = InputField::Focused(w)) field->AppendText(typed);
    // Cleared even when no field has focus, or old text would appear in the next field to be
    // edited.
    typed.clear();
  });
}

bool WindowInput::Take(const std::vector<WindowEvent>& events, World& world) {
  for (const WindowEvent& event : events) {
    switch (event.kind) {
      case WindowEvent::Kind::Quit:
        return false;
      case WindowEvent::Kind::FocusLost:
        Lift(world);
        pause.FocusLost(world.time);
        break;
      case WindowEvent::Kind::FocusGained:
        pause.FocusGained();
        break;
      case WindowEvent::Kind::Pointer:
        Pointer(event, world);
        break;
      case WindowEvent::Kind::Key:
        // Releases pass even while frozen, so a key held when focus went does not stay down.
        if (!pause.IsFrozen() || !event.down) world.input.QueueKey(event.key, event.down);
        break;
      case WindowEvent::Kind::Text:
        if (!pause.IsFrozen()) typed += event.text;
        break;
    }
  }
  return true;
}

void WindowInput::Pointer(const WindowEvent& event, World& world) {
  switch (event.action) {
    case PointerAction::Down:
      if (pause.Press(world.time)) return;
      held = true;
      break;
    case PointerAction::Move:
      if (pause.IsFrozen() || !held) return;
      break;
    case PointerAction::Up:
      // After Lift or a swallowed press "held" is false, so the finger's real release is dropped
      // and the game never sees an unmatched Up.
      if (pause.Release() || !held) return;
      held = false;
      break;
  }
  last = event.position;
  world.input.QueuePointer(event.action, event.position);
}

void WindowInput::Lift(World& world) {
  if (!held) return;
  held = false;
  world.input.QueuePointer(PointerAction::Up, last);
}

}  // namespace qd
