#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/Options.h"

namespace qd {

class World;

// Runs the game without a window: fixed frames of 1/60 s of real time, input from a script
// and/or the bot, what happened into a journal (with a "strike" line after each combat strike).
// The first scene is loaded and woken before the first frame; a trivia combat left without
// questions then stops the run with exitBadInput. One run per process (type registration is
// process-wide).
class HeadlessRunner {
 public:
  static constexpr float frameSeconds = 1.0f / 60.0f;  // [s of real time] one headless frame

  // Exit statuses of Run.
  static constexpr int exitClean = 0;
  static constexpr int exitErrorsLogged = 1;  // an Error or Exception reached the log stream
  static constexpr int exitBadInput =
      2;  // unreadable content (an empty question bank too), script, data folder or journal

  explicit HeadlessRunner(Options options) : options(std::move(options)) {}

  // Plays the run; problems are one line each on `err`. Returns an exit status above.
  int Run(std::ostream& err);

 private:
  Options options;
};

}  // namespace qd
