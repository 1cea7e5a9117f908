#pragma once
#include <iosfwd>
#include <memory>

#include "app/GameSession.h"
#include "app/Options.h"

namespace qd {

// Runs the game in a window (SDL2 + OpenGL 3.3 core), for a person to play: real frame times
// capped at the game's target rate, the mouse or a finger as the pointer, the keyboard, typed
// text for the input field being edited, sound when there is a device, the desktop clipboard
// and browser. A --script plays as in a headless run, on the window's real time. Losing focus
// freezes the game under a veil until a tap after focus is back. Ends when the window is
// closed, or after --seconds (default 10 with --screenshot or --frame-stats), writing those
// files from the last frame. With --fixed-step the frames are of 1/60 s each, played one after
// another as a headless run plays them, and only the last one is drawn. Preferences live in the user's data folder
// unless --data names one. One run per process (type registration is process-wide).
class WindowRunner {
 public:
  // Exit statuses, as a headless run has them; exitBadInput also when no window could be opened.
  static constexpr int exitClean = GameSession::exitClean;
  static constexpr int exitErrorsLogged = GameSession::exitErrorsLogged;
  static constexpr int exitBadInput = GameSession::exitBadInput;

  explicit WindowRunner(Options options);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // Problems are one line each on `err`; returns an exit status above.
  int Run(std::ostream& err);

  // The steps of Run. Start returns exitClean when play can begin, else the status to end
  // with; Frame plays one frame and says whether the run goes on; Finish closes the run.
  int Start(std::ostream& err);
  bool Frame();
  int Finish();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace qd
