#include "app/HeadlessRunner.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "combat/QFTriviaCombat.h"
#include "platform/headless/Journal.h"
#include "platform/log/LogStream.h"

namespace qd {

HeadlessRunner::HeadlessRunner(Options options) : session(std::move(options)) {}

HeadlessRunner::~HeadlessRunner() {
  if (strikeListener != 0) QFTriviaCombat::RemoveStrikeListener(strikeListener);
}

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
  World& world = session.GetWorld();
  const Options& options = session.GetOptions();
  if (options.journalFile) {
    try {
      journal = std::make_unique<Journal>(*options.journalFile, world.time);
    } catch (const std::exception& e) {
      err << "quizdelve: " << GameSession::OneLine(e.what()) << '\n';
      return exitBadInput;
    }
    // Listening starts before anything can log: a damaged preference file already counts.
    journal->Subscribe(LogStream::Instance());
  }

  session.StartServices();
  if (journal) {
    Services& services = session.GetServices();
    Journal& out = *journal;
    services.AppEvents().AddListener([&out](const std::string& name, const AppEventsService::Params* params) {
      out.Write("event", AppEventsService::JournalFields(name, params));
    });
    services.Haptics().AddListener(
        [&out](HapticImpact impact) { out.Write("haptic", HapticsService::JournalFields(impact)); });
    services.Urls().AddListener(
        [&out](const std::string& address) { out.Write("url", UrlOpener::JournalFields(address)); });
    strikeListener = QFTriviaCombat::AddStrikeListener(world, [&out](const QFTriviaCombat::StrikeReport& report) {
      out.Write("strike", QFTriviaCombat::StrikeJournalFields(report));
    });
  }

  // The first scene is built and wakes up before the first frame, so what its creation work
  // filled in can be checked before anything plays.
  if (!session.LoadFirstScene(err)) {
    WriteFinalState();
    return exitBadInput;
  }
  session.AddPlayers();
  return exitClean;
}

void HeadlessRunner::Frame() { session.Step(frameSeconds); }

int HeadlessRunner::Finish(std::ostream& err) {
  WriteFinalState();
  const int status = session.Finish(err, exitClean);
  if (status == exitClean && journal && journal->Failed()) return exitErrorsLogged;
  return status;
}

// The game's fields, then every stored preference. It is the journal's last line.
void HeadlessRunner::WriteFinalState() {
  if (strikeListener != 0) QFTriviaCombat::RemoveStrikeListener(strikeListener);
  strikeListener = 0;
  if (!journal) return;
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  session.GetServices().WriteState(state);
  nlohmann::ordered_json stored = nlohmann::ordered_json::object();
  for (const auto& [key, value] : session.Prefs().All()) stored[key] = value;
  state["prefs"] = stored;
  journal->Unsubscribe();
  journal->Write("state", state);
}

}  // namespace qd
