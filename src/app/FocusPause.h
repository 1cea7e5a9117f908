#pragma once

namespace qd {

struct Time;

// Freezes the game while its window is away. Losing focus sets the time scale to 0 and shows
// a veil; once focus is back, the next press continues: it restores the time scale the game had
// (so a game that was already paused stays paused) and goes no further than that. Presses and
// releases while frozen never reach the game.
class FocusPause {
 public:
  void FocusLost(Time& time);
  void FocusGained();
  // A pointer press. True when it was spent here (the game must not see it, nor its release).
  bool Press(Time& time);
  // A pointer release. True when it belongs to a press spent here (or came while frozen).
  bool Release();

  bool IsFrozen() const { return state != State::Running; }
  // Whether a press would continue now.
  bool WaitsForTap() const { return state == State::WaitingForTap; }

 private:
  enum class State { Running, Away, WaitingForTap };
  State state = State::Running;
  float savedScale = 1;
  bool swallowRelease = false;
};

}  // namespace qd
