/*
 * Builds a console entry from a received message and finds the part of its stack trace that a list
 * row shows. That part is kept as an offset and a length into the stored trace, so both must be
 * worked out again when the trace changes.
 */
#include "console/LogwellLog.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace qd {

namespace {

// The characters of this platform's newline sequence.
#ifdef _WIN32
constexpr std::string_view newlineCharacters = "\r\n";
#else
constexpr std::string_view newlineCharacters = "\n";
#endif

}  // namespace

LogwellLog::LogwellLog(qd::LogType type, std::string name, std::string details)
    : Name(std::move(name)), logType(ToLogwellLogType(type)) {
  SetDetails(std::move(details));
}

void LogwellLog::SetDetails(std::string text) {
  details = std::move(text);
  const size_t first = details.find_first_not_of(newlineCharacters);
  if (first == std::string::npos) {
    casterBegin = casterLength = 0;
    return;
  }
  const size_t last = details.find_last_not_of(newlineCharacters);
  casterBegin = static_cast<uint32_t>(first);
  // For "\nabc\n" first is 1 and last is 3, which gives a length of 3.
  casterLength = static_cast<uint32_t>(last - first + 1);
}

std::string LogwellLog::TimeStamp() const {
  char text[64];
  std::snprintf(text, sizeof text, "%.2fs / %.2fs", GameTime, RealTime);
  return text;
}

bool LogwellLog::SameMessage(const LogwellLog& other) const {
  return logType == other.logType && Name == other.Name && details == other.details;
}

}  // namespace qd
