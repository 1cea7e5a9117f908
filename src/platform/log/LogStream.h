#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/LogType.h"

namespace qd {

using LogHandler = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

// The process-wide log stream: every Debug call, engine warning and escaped failure ends here,
// and the console, the crash reporter and tests listen to it.
//
// Not thread-safe, by design: the game runs on one thread and there are no locks. Call it
// from the game thread only.
//
// Handlers may subscribe, unsubscribe (themselves or others) and write while a message is
// being delivered. A message written from inside a handler is queued and delivered after the
// current one, so no handler ever sees deliveries interleave. A handler that throws is
// reported on stderr, never back into the stream, and the remaining handlers still run.
class LogStream {
 public:
  // The one instance, created on first use and never destroyed (so logging from static
  // destructors stays safe).
  static LogStream& Instance();

  // Separate streams are for tests that must not see the game's handlers.
  LogStream() = default;
  LogStream(const LogStream&) = delete;
  LogStream& operator=(const LogStream&) = delete;

  // Handlers are called in subscription order. One subscribed during a delivery gets the
  // next message, not the current one. Ids are never reused.
  int Subscribe(LogHandler handler);
  // Unknown or already removed ids are ignored. A handler removed during a delivery is not
  // called for the rest of it.
  void Unsubscribe(int id);

  void Write(const std::string& message, const std::string& stackTrace, LogType type);

  size_t HandlerCount() const { return liveCount; }

 private:
  struct Entry {
    int id = 0;
    bool removed = false;
    LogHandler handler;
  };
  struct Message {
    std::string message;
    std::string stackTrace;
    LogType type;
  };

  void Deliver(const std::string& message, const std::string& stackTrace, LogType type);
  void CallGuarded(Entry& entry, const std::string& message, const std::string& stackTrace, LogType type);
  void SweepRemoved();

  // Entries are boxed so a handler keeps a stable address while others subscribe during its
  // call; removed entries are only swept when no delivery is running.
  std::vector<std::unique_ptr<Entry>> entries;
  std::deque<Message> pending;
  size_t liveCount = 0;
  int nextId = 1;
  bool delivering = false;
  bool sweepNeeded = false;
};

}  // namespace qd
