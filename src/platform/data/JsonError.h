#pragma once
#include <stdexcept>
#include <string>

namespace qd {

// A JSON file that cannot be used. what() is one line: "<file>:<line>:<column>: <reason>", or
// "<file>: <reason>" when the problem is the whole file (unreadable, too large).
class JsonError : public std::runtime_error {
 public:
  // line and column are 1-based; 0 means the error has no place inside the file.
  JsonError(std::string file, int line, int column, std::string reason);

  const std::string& File() const { return file; }
  int Line() const { return line; }
  int Column() const { return column; }
  const std::string& Reason() const { return reason; }

 private:
  std::string file;
  int line;
  int column;
  std::string reason;
};

}  // namespace qd
