#pragma once
#include <string>

#include "console/LogwellLogType.h"
#include "platform/log/LogType.h"

namespace qd {

// One captured message of the log stream.
class LogwellLog {
 public:
  LogwellLog(qd::LogType type, std::string name, std::string details);

  LogwellLogType LogType() const { return logType; }

  std::string Name;     // the message text
  std::string Caster;   // the stack trace without newlines at either end, for the list row
  std::string Details;  // the stack trace as received

 private:
  LogwellLogType logType;
};

}  // namespace qd
