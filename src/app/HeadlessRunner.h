#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/RunJournal.h"

namespace qd {

// Runs the game without a window: fixed frames of 1/60 s of real time, input from a script
// and/or the bot, what happened into a journal (with a "strike" line after each combat strike).
// The first scene is loaded and woken before the first frame; a trivia combat left without
// questions then stops the run with exitBadInput. One run per process (type registration is
// process-wide).
class HeadlessRunner {
 public:
  static constexpr float frameSeconds = GameSession::fixedFrameSeconds;  // [s of real time] one headless frame

  // Exit statuses of Run, as GameSession has them.
  static constexpr int exitClean = GameSession::exitClean;
  static constexpr int exitErrorsLogged = GameSession::exitErrorsLogged;
  static constexpr int exitBadInput = GameSession::exitBadInput;

  explicit HeadlessRunner(Options options);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // Plays the run; problems are one line each on `err`. Returns an exit status above.
  int Run(std::ostream& err);

  // The steps of Run, for a loop that is not Run's own. Start returns exitClean when play can
  // begin, else the status to end with; Frame plays one frame; Finish closes the run.
  int Start(std::ostream& err);
  void Frame();
  int Finish(std::ostream& err);

 private:
  GameSession session;
  RunJournal journal;
};

}  // namespace qd
