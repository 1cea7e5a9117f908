/*
 * Writes one JSON object per line to a file, each starting with frame, time and kind. Log messages
 * take the same path: Subscribe hooks WriteLog to a log stream, and WriteLog passes its fields to
 * Write.
 */
#include "platform/headless/Journal.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "platform/log/LogStream.h"
#include "platform/time/Time.h"

namespace qd {

namespace {

// Real time rounded to the microsecond: sums of 1/60 s carry float noise nobody wants to read.
double JournalSeconds(double seconds) { return std::nearbyint(seconds * 1e6) / 1e6; }

}  // namespace

// Only a pointer to `time` is kept, so it must outlive the journal.
Journal::Journal(const std::filesystem::path& file, const Time& time) : file(file), time(&time) {
  out.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out) throw std::runtime_error(file.string() + ": cannot write: " + std::strerror(errno));
}

// The subscribed callback holds `this`, so it must not outlast the journal.
Journal::~Journal() { Unsubscribe(); }

void Journal::Write(const std::string& kind, const nlohmann::ordered_json& fields) {
  if (!fields.is_null() && !fields.is_object()) throw std::invalid_argument("Journal: fields must be an object");
  nlohmann::ordered_json line;
  line["frame"] = time->frameCount;
  line["t"] = JournalSeconds(time->realtimeSinceStartup);
  line["kind"] = kind;
  if (fields.is_object()) {
    for (const auto& [name, value] : fields.items()) {
      if (name == "frame" || name == "t" || name == "kind")
        throw std::invalid_argument("Journal: field '" + name + "' is written by the journal itself");
      line[name] = value;
    }
  }
  // Checked after the fields, so wrong ones throw even when nothing is written any more.
  if (failed) return;
  // Text that is not UTF-8 (a message built from raw bytes) is kept readable, never a throw.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // Flushing each line hands it to the system at once and lets the check below notice a failure.
  out.flush();
  if (!out) {
    failed = true;
    std::cerr << "quizdelve: " << file.string() << ": journal write failed; later lines are lost\n";
  }
}

void Journal::WriteLog(const std::string& message, LogType type) {
  nlohmann::ordered_json fields;
  fields["type"] = LogTypeName(type);
  fields["message"] = message;
  Write("log", fields);
}

void Journal::Subscribe(LogStream& logStream) {
  // Keeps at most one subscription, so no message is written twice.
  Unsubscribe();
  stream = &logStream;
  subscription = logStream.Subscribe(
      [this](const std::string& message, const std::string&, LogType type) { WriteLog(message, type); });
}

void Journal::Unsubscribe() {
  // Makes repeated calls harmless; otherwise the stream must still exist.
  if (stream == nullptr) return;
  stream->Unsubscribe(subscription);
  stream = nullptr;
}

}  // namespace qd
