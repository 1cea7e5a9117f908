#pragma once
#include <iosfwd>

namespace qd {

// Echoes the log stream to a terminal (or the browser's console), one line per entry, while
// it lives.
class LogEcho {
 public:
  explicit LogEcho(std::ostream& out);
  ~LogEcho();
  LogEcho(const LogEcho&) = delete;
  LogEcho& operator=(const LogEcho&) = delete;

 private:
  int id = 0;
};

}  // namespace qd
