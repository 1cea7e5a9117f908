#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>

namespace qd {

class GameSession;
class Journal;

// The journal of a run (--journal): every log stream entry, the analytics events, haptic
// buzzes, opened addresses and combat strikes as they happen, and the closing "state" line.
// Shared by the runners that keep one (headless, browser).
class RunJournal {
 public:
  RunJournal();
  ~RunJournal();
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;

  // Creates the file and starts listening to the log stream (right after the session's world
  // is made, so a damaged preference file is already recorded). False after one line on `err`.
  bool Open(const std::filesystem::path& file, GameSession& session, std::ostream& err);
  // Listens to the session's services and combats; call once the services are started.
  void ListenToServices(GameSession& session);
  // The game's fields, then every stored preference, as the "state" line does.
  static nlohmann::ordered_json State(GameSession& session);
  // Writes the "state" line, the journal's last, and stops listening. Nothing when not open.
  void WriteFinalState(GameSession& session);

  bool IsOpen() const { return journal != nullptr; }
  // A write the disk refused.
  bool Failed() const;

 private:
  std::unique_ptr<Journal> journal;
  int strikeListener = 0;
};

}  // namespace qd
