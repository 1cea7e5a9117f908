/*
 * Subscribes to the log stream for its own lifetime; the handler keeps a reference to `out`, so
 * that stream must outlive this object.
 */
#include "app/LogEcho.h"

#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "platform/log/LogStream.h"

namespace qd {

LogEcho::LogEcho(std::ostream& out) {
  id = LogStream::Instance().Subscribe([&out](const std::string& message, const std::string&, LogType type) {
    out << "quizdelve: [" << LogTypeName(type) << "] " << GameSession::OneLine(message) << '\n';
  });
}

LogEcho::~LogEcho() { LogStream::Instance().Unsubscribe(id); }

}  // namespace qd
