#pragma once

#include "flow/RegisterGameTypes.h"

namespace qd::test {

// Every engine and game class, registered once per test process.
inline void RegisterTypesOnce() {
  static const bool done = (RegisterGameTypes(), true);
  (void)done;
}

}  // namespace qd::test
