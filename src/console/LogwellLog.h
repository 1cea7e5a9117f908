#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "console/LogwellLogType.h"
#include "platform/log/LogType.h"

namespace qd {

// One captured message of the log stream.
class LogwellLog {
 public:
  LogwellLog(qd::LogType type, std::string name, std::string details);

  LogwellLogType LogType() const { return logType; }

  std::string Name;  // the message text
  // The stack trace as received.
  const std::string& Details() const { return details; }
  // The stack trace without newlines at either end, for the list row: a view into Details, so
  // each trace is stored once.
  std::string_view Caster() const { return std::string_view(details).substr(casterBegin, casterLength); }
  // Sets Details, and Caster to it trimmed.
  void SetDetails(std::string text);
  double GameTime = 0;  // [s of scaled time since the game started] when it arrived
  double RealTime = 0;  // [s of real time since the app started] when it arrived

  // "12.50s / 13.02s": game time, then real time, for the row's time stamp.
  std::string TimeStamp() const;
  // Same kind, text and stack trace: a repeat that the console may fold into one row.
  bool SameMessage(const LogwellLog& other) const;

 private:
  LogwellLogType logType;
  std::string details;
  uint32_t casterBegin = 0;
  uint32_t casterLength = 0;
};

}  // namespace qd
