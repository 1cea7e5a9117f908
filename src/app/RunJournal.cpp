/*
 * Feeds one journal from several sources and closes it with a summary line. The log stream arrives
 * through a subscription, while service events and combat strikes arrive through callbacks holding
 * a plain reference to the Journal, so this object must outlive the events they can still receive.
 * Open has to succeed first: the other steps take a null `journal` as "not open".
 */
#include "app/RunJournal.h"

#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "combat/QFTriviaCombat.h"
#include "platform/headless/Journal.h"
#include "platform/log/LogStream.h"

namespace qd {

RunJournal::RunJournal() = default;

// The strike listener goes with the world.
RunJournal::~RunJournal() = default;

bool RunJournal::Open(const std::filesystem::path& file, GameSession& session, std::ostream& err) {
  try {
    journal = std::make_unique<Journal>(file, session.GetWorld().time);
  } catch (const std::exception& e) {
    err << "quizdelve: " << GameSession::OneLine(e.what()) << '\n';
    return false;
  }
  journal->Subscribe(LogStream::Instance());
  return true;
}

void RunJournal::ListenToServices(GameSession& session) {
  if (!journal) return;
  Services& services = session.GetServices();
  Journal& out = *journal;
  services.AppEvents().AddListener([&out](const std::string& name, const AppEventsService::Params* params) {
    out.Write("event", AppEventsService::JournalFields(name, params));
  });
  services.Haptics().AddListener(
      [&out](HapticImpact impact) { out.Write("haptic", HapticsService::JournalFields(impact)); });
  services.Urls().AddListener(
      [&out](const std::string& address) { out.Write("url", UrlOpener::JournalFields(address)); });
  strikeListener =
      QFTriviaCombat::StrikeListeners(session.GetWorld()).Add([&out](const QFTriviaCombat::StrikeReport& report) {
        out.Write("strike", QFTriviaCombat::StrikeJournalFields(report));
      });
}

nlohmann::ordered_json RunJournal::State(GameSession& session) {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  session.GetServices().WriteState(state);
  nlohmann::ordered_json stored = nlohmann::ordered_json::object();
  // The ordered JSON type keeps insertion order, so the preferences appear in the order the store
  // lists them.
  for (const auto& [key, value] : session.Prefs().All()) stored[key] = value;
  state["prefs"] = stored;
  return state;
}

void RunJournal::WriteFinalState(GameSession& session) {
  // Nothing follows the state line.
  QFTriviaCombat::StrikeListeners(session.GetWorld()).Remove(strikeListener);
  strikeListener = 0;
  if (!journal) return;
  // The state is collected while the log stream is still subscribed, so entries logged during
  // collection land ahead of the state line; unsubscribing before the write keeps later ones from
  // following it.
  const nlohmann::ordered_json state = State(session);
  journal->Unsubscribe();
  journal->Write("state", state);
}

bool RunJournal::Failed() const { return journal && journal->Failed(); }

}  // namespace qd
