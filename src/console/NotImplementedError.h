#pragma once
#include <stdexcept>

namespace qd {

// An operation that has no behaviour; the console's test driver raises it on purpose.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace qd
