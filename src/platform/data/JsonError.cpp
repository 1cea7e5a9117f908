#include "platform/data/JsonError.h"

#include <utility>

namespace qd {

namespace {

std::string Describe(const std::string& file, int line, int column, const std::string& reason) {
  if (line <= 0) return file + ": " + reason;
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason;
}

}  // namespace

JsonError::JsonError(std::string file, int line, int column, std::string reason)
    : std::runtime_error(Describe(file, line, column, reason)),
      file(std::move(file)),
      line(line),
      column(column),
      reason(std::move(reason)) {}

}  // namespace qd
