#pragma once
#include <exception>
#include <string_view>

namespace qd {

// Turns a failure that escaped an operation into one Exception entry on the log stream.
class Failure {
 public:
  // Call from inside a catch block, while the OperationScope of the failed operation is open,
  // so the stack trace names the component class and the operation.
  static void ReportCurrent();
  static void Report(std::exception_ptr error);

  // Runs `fn` as the operation `className.operation`; a failure ends it and is reported.
  template <class F>
  static bool Guard(std::string_view className, std::string_view operation, F&& fn);
};

}  // namespace qd

#include "platform/log/OperationScope.h"

namespace qd {

template <class F>
bool Failure::Guard(std::string_view className, std::string_view operation, F&& fn) {
  OperationScope scope(className, operation);
  try {
    fn();
    return true;
  } catch (...) {
    ReportCurrent();
    return false;
  }
}

}  // namespace qd
