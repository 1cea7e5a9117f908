#include "app/HeadlessRunner.h"

#include <ostream>

namespace qd {

HeadlessRunner::HeadlessRunner(Options options) : session(std::move(options)) {}

HeadlessRunner::~HeadlessRunner() = default;

int HeadlessRunner::Run(std::ostream& err) {
  if (const int status = Start(err); status != exitClean) return status;
  const int64_t frames = session.GetOptions().FrameCount();
  for (int64_t frame = 0; frame < frames; ++frame) Frame();
  return Finish(err);
}

int HeadlessRunner::Start(std::ostream& err) {
  // Everything a run reads is checked before the game starts, so bad input never half-runs.
  if (!session.ReadInputs(err)) return exitBadInput;
  session.MakeWorld();
  const Options& options = session.GetOptions();
  // Listening starts before anything can log: a damaged preference file already counts.
  if (options.journalFile && !journal.Open(*options.journalFile, session, err)) return exitBadInput;

  session.StartServices();
  journal.ListenToServices(session);

  // The first scene is built and wakes up before the first frame, so what its creation work
  // filled in can be checked before anything plays.
  if (!session.LoadFirstScene(err)) {
    journal.WriteFinalState(session);
    return exitBadInput;
  }
  session.AddPlayers();
  return exitClean;
}

void HeadlessRunner::Frame() { session.Step(frameSeconds); }

int HeadlessRunner::Finish(std::ostream& err) {
  journal.WriteFinalState(session);
  const int status = session.Finish(err, exitClean);
  if (status == exitClean && journal.Failed()) return exitErrorsLogged;
  return status;
}

}  // namespace qd
