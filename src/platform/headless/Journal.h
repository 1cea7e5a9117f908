#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log/LogType.h"

namespace qd {

class LogStream;
struct Time;

// What happened during a headless run, as JSON lines in one file: each line one object that
// starts with "frame" (frames run so far), "t" (seconds of real time since the start) and
// "kind". Every line is flushed as it is written, so a run that dies leaves what it did.
//
// Kinds written here: "log" for each log stream entry (while subscribed) and whatever callers
// pass to Write ("state" at the end of a run; analytics "event", "haptic", "url", "strike").
class Journal {
 public:
  // Truncates or creates `file`; throws std::runtime_error "<file>: cannot write: <reason>".
  Journal(const std::filesystem::path& file, const Time& time);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Writes {"frame":..,"t":..,"kind":kind, ...fields}. `fields` is an object (a null counts as
  // none); a member named frame, t or kind is refused with std::invalid_argument.
  void Write(const std::string& kind, const nlohmann::ordered_json& fields);
  void WriteLog(const std::string& message, LogType type);

  // Records every entry of `stream` as a "log" line until Unsubscribe or destruction.
  void Subscribe(LogStream& stream);
  void Unsubscribe();

  // A write the disk refused (full, gone) is reported once on stderr and makes this true;
  // the log stream is not used, since the journal itself listens to it.
  bool Failed() const { return failed; }
  const std::filesystem::path& File() const { return file; }

 private:
  std::filesystem::path file;
  const Time* time;
  std::ofstream out;
  LogStream* stream = nullptr;
  int subscription = 0;
  bool failed = false;
};

}  // namespace qd
