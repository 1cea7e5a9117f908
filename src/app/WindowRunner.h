#pragma once
#include <iosfwd>
#include <utility>

#include "app/Options.h"

namespace qd {

// Runs the game in a window (SDL2 + OpenGL 3.3 core), for a person to play: real frame times
// capped at the game's target rate, the mouse or a finger as the pointer, the keyboard, typed
// text for the input field being edited, sound when there is a device, the desktop clipboard
// and browser. A --script plays as in a headless run, on the window's real time. Losing focus
// freezes the game under a veil until a tap after focus is back. Ends when the window is
// closed, or after --seconds (default 10 with --screenshot or --frame-stats), writing those
// files from the last frame. Preferences live in the user's data folder unless --data names
// one. One run per process (type registration is process-wide).
class WindowRunner {
 public:
  // Exit statuses, as a headless run has them.
  static constexpr int exitClean = 0;
  static constexpr int exitErrorsLogged = 1;  // an Error or Exception reached the log, or an output file failed
  static constexpr int exitBadInput = 2;      // bad content or data folder, or no window could be opened

  explicit WindowRunner(Options options) : options(std::move(options)) {}

  // Problems are one line each on `err`; returns an exit status above.
  int Run(std::ostream& err);

 private:
  Options options;
};

}  // namespace qd
