#pragma once
#include <exception>
#include <string>

namespace qd {

// The game's logging front: each call writes one entry to LogStream::Instance(), with the
// stack of running operations (OperationScope) as its stack trace.
class Debug {
 public:
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  static void LogAssertion(const std::string& message);
  // Message "<demangled dynamic type>: <what()>", e.g. "std::out_of_range: vector::_M_range_check ...".
  static void LogException(const std::exception& error);
  // For failures reported from elsewhere (a script, a saved crash) that carry their own trace.
  static void LogException(std::string message, std::string stackTrace);
};

}  // namespace qd
