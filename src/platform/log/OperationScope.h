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
  // A scope whose class name is read through `classSlot` only when a trace is taken, so a
  // tick loop names each component with a single store into the slot.
  OperationScope(const std::string* const* classSlot, std::string_view operation) noexcept
      : classSlot(classSlot), operation(operation), outer(innermost) {
    innermost = this;
  }
  ~OperationScope() { innermost = outer; }
  OperationScope(const OperationScope&) = delete;
  OperationScope& operator=(const OperationScope&) = delete;

  // Innermost first, one "ClassName.Operation ()\n" line per open scope; empty when none.
  static std::string CurrentStackTrace();

 private:
  std::string_view ClassName() const {
    return classSlot != nullptr ? (*classSlot != nullptr ? std::string_view(**classSlot) : std::string_view())
                                : className;
  }
  std::string_view className;
  const std::string* const* classSlot = nullptr;
  std::string_view operation;
  const OperationScope* outer;
  static inline thread_local constinit const OperationScope* innermost = nullptr;
};

}  // namespace qd
