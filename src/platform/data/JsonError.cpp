#include "platform/data/JsonError.h"

#include <utility>

#include "platform/math/TextFormat.h"

namespace qd {

namespace {

// The file name may come from an argument or another file: shown escaped like the reason.
std::string Describe(const std::string& file, int line, int column, const std::string& reason) {
  if (line <= 0) return TextFormat::Shown(file + ": " + reason);
  return TextFormat::Shown(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason);
}

}  // namespace

JsonError::JsonError(std::string file, int line, int column, std::string reason)
    : std::runtime_error(Describe(file, line, column, reason)),
      file(std::move(file)),
      line(line),
      column(column),
      reason(std::move(reason)) {}

}  // namespace qd
