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

std::string TrimNewlines(const std::string& text) {
  const size_t first = text.find_first_not_of(newlineCharacters);
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(newlineCharacters);
  return text.substr(first, last - first + 1);
}

}  // namespace

LogwellLog::LogwellLog(qd::LogType type, std::string name, std::string details)
    : Name(std::move(name)),
      Caster(TrimNewlines(details)),
      Details(std::move(details)),
      logType(ToLogwellLogType(type)) {}

std::string LogwellLog::TimeStamp() const {
  char text[64];
  std::snprintf(text, sizeof text, "%.2fs / %.2fs", GameTime, RealTime);
  return text;
}

bool LogwellLog::SameMessage(const LogwellLog& other) const {
  return logType == other.logType && Name == other.Name && Details == other.Details;
}

}  // namespace qd
