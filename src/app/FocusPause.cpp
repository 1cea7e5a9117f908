#include "app/FocusPause.h"

#include "platform/time/Time.h"

namespace qd {

void FocusPause::FocusLost(Time& time) {
  if (state == State::Running) {
    savedScale = time.timeScale;
    time.timeScale = 0;
  }
  state = State::Away;
}

void FocusPause::FocusGained() {
  if (state == State::Away) state = State::WaitingForTap;
}

bool FocusPause::Press(Time& time) {
  if (state == State::Running) return false;
  swallowRelease = true;
  if (state == State::WaitingForTap) {
    // The game may have set its own scale meanwhile (real-time work goes on): that one stays.
    if (time.timeScale == 0) time.timeScale = savedScale;
    state = State::Running;
  }
  return true;
}

bool FocusPause::Release() {
  if (state != State::Running) return true;
  const bool swallow = swallowRelease;
  swallowRelease = false;
  return swallow;
}

}  // namespace qd
