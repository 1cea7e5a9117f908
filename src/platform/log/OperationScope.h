#pragma once
#include <string>
#include <string_view>

namespace qd {

// Marks the operation the current thread is running, for the stack trace of log entries.
// The engine opens one around every tick, delayed call, sequence step and event handler, so
// a failure report names the component class and the operation.
//
// Push and pop only link this object into a per-thread list: nothing is copied or allocated.
// The names are kept as views, so they must outlive the scope (pass static strings or
// registry-owned names). Scopes nest strictly: never keep one alive across a co_await.
class OperationScope {
 public:
  OperationScope(std::string_view className, std::string_view operation) noexcept
      : className(className), operation(operation), outer(innermost) {
    innermost = this;
  }
  ~OperationScope() { innermost = outer; }
  // Renames this scope in place; cheaper than a new scope per call in a tight loop.
  void Retarget(std::string_view newClassName, std::string_view newOperation) noexcept {
    className = newClassName;
    operation = newOperation;
  }
  OperationScope(const OperationScope&) = delete;
  OperationScope& operator=(const OperationScope&) = delete;

  // Innermost first, one "ClassName.Operation ()\n" line per open scope; empty when none.
  static std::string CurrentStackTrace();

 private:
  std::string_view className;
  std::string_view operation;
  const OperationScope* outer;
  static inline thread_local constinit const OperationScope* innermost = nullptr;
};

}  // namespace qd
