/*
 * Renders the current thread's open scopes as text, following the outer links from the innermost
 * scope.
 */
#include "platform/log/OperationScope.h"

namespace qd {

std::string OperationScope::CurrentStackTrace() {
  constexpr std::string_view suffix = " ()\n";
  size_t size = 0;
  // Measures first so the string allocates at most once; for a scope without a class name the
  // unused dot merely overestimates.
  for (const OperationScope* scope = innermost; scope != nullptr; scope = scope->outer) {
    size += scope->ClassName().size() + 1 + scope->operation.size() + suffix.size();
  }
  std::string trace;
  trace.reserve(size);
  for (const OperationScope* scope = innermost; scope != nullptr; scope = scope->outer) {
    // Without a class name the dot is dropped too, leaving "Operation ()".
    if (const std::string_view name = scope->ClassName(); !name.empty()) {
      trace += name;
      trace += '.';
    }
    trace += scope->operation;
    trace += suffix;
  }
  return trace;
}

}  // namespace qd
