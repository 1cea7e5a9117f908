#pragma once
#include <cstdint>

#include "platform/log/LogType.h"

namespace qd {

// Kinds of console entries, as flags so that a filter can hold any set of them.
enum class LogwellLogType : int32_t { Info = 1, Warning = 2, Error = 4 };

inline constexpr int32_t AllLogwellLogTypes = 7;

// Errors, assertions, exceptions and any kind the engine adds later all count as errors, so
// nothing unexpected slips past the error counter.
inline LogwellLogType ToLogwellLogType(LogType type) {
  switch (type) {
    case LogType::Log:
      return LogwellLogType::Info;
    case LogType::Warning:
      return LogwellLogType::Warning;
    default:
      return LogwellLogType::Error;
  }
}

}  // namespace qd
