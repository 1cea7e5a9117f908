#include "platform/log/LogStream.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <utility>

#include "platform/log/TypeNames.h"

namespace qd {

namespace {

// Goes to stderr and not to the stream: a broken handler reporting into the stream would
// run itself again and could loop forever.
void ReportHandlerFailure(int id, const std::string& what, LogType type, const std::string& message) {
  std::fprintf(stderr, "LogStream: handler %d threw %s while receiving a %s entry: %s\n", id, what.c_str(),
               LogTypeName(type), message.c_str());
  std::fflush(stderr);
}

}  // namespace

LogStream& LogStream::Instance() {
  // Leaked on purpose: static destructors of other objects may still log at exit.
  static LogStream* const instance = new LogStream();
  return *instance;
}

int LogStream::Subscribe(LogHandler handler) {
  const int id = nextId++;
  entries.push_back(std::make_unique<Entry>(Entry{id, false, std::move(handler)}));
  liveCount++;
  return id;
}

void LogStream::Unsubscribe(int id) {
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = *entries[i];
    if (entry.id != id || entry.removed) continue;
    entry.removed = true;
    liveCount--;
    if (delivering) {
      // The handler may be the one running right now; it is freed after the delivery.
      sweepNeeded = true;
    } else {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

void LogStream::Write(const std::string& message, const std::string& stackTrace, LogType type) {
  if (delivering) {
    pending.push_back(Message{message, stackTrace, type});
    return;
  }
  struct DeliveryEnd {
    LogStream& stream;
    ~DeliveryEnd() {
      stream.delivering = false;
      if (stream.sweepNeeded) stream.SweepRemoved();
    }
  };
  delivering = true;
  DeliveryEnd end{*this};
  Deliver(message, stackTrace, type);
  while (!pending.empty()) {
    Message next = std::move(pending.front());
    pending.pop_front();
    Deliver(next.message, next.stackTrace, next.type);
  }
}

void LogStream::Deliver(const std::string& message, const std::string& stackTrace, LogType type) {
  // Handlers subscribed from inside this loop are appended past `count` and wait for the
  // next message.
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries[i];
    if (entry.removed || !entry.handler) continue;
    CallGuarded(entry, message, stackTrace, type);
  }
}

void LogStream::CallGuarded(Entry& entry, const std::string& message, const std::string& stackTrace, LogType type) {
  try {
    entry.handler(message, stackTrace, type);
  } catch (const std::exception& error) {
    ReportHandlerFailure(entry.id, TypeNames::CurrentException() + ": " + error.what(), type, message);
  } catch (...) {
    ReportHandlerFailure(entry.id, TypeNames::CurrentException(), type, message);
  }
}

void LogStream::SweepRemoved() {
  sweepNeeded = false;
  std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
}

}  // namespace qd
