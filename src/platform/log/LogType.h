#pragma once
#include <cstdint>

namespace qd {

// Kind of a log stream entry. The numbers are fixed: analytics and saved reports store them.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

inline const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Unknown";  // a number cast in from outside the enum
}

}  // namespace qd
