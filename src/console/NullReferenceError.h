#pragma once
#include <stdexcept>

namespace qd {

// A required reference was empty. Thrown out of an operation, the engine reports it on the log
// stream as an exception and ends that operation only.
class NullReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace qd
