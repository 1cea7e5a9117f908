#include "platform/log/OperationScope.h"

namespace qd {

std::string OperationScope::CurrentStackTrace() {
  constexpr std::string_view suffix = " ()\n";
  size_t size = 0;
  for (const OperationScope* scope = innermost; scope != nullptr; scope = scope->outer) {
    size += scope->className.size() + 1 + scope->operation.size() + suffix.size();
  }
  std::string trace;
  trace.reserve(size);
  for (const OperationScope* scope = innermost; scope != nullptr; scope = scope->outer) {
    if (!scope->className.empty()) {
      trace += scope->className;
      trace += '.';
    }
    trace += scope->operation;
    trace += suffix;
  }
  return trace;
}

}  // namespace qd
