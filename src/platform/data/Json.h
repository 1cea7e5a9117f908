#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/JsonError.h"

namespace qd {

// nlohmann-json accepts any size and nesting, and copying or dumping a deep document
// recurses once per level, so hostile or damaged files are stopped before the DOM exists.
struct JsonLimits {
  static constexpr size_t maxBytes = 64u << 20;
  static constexpr int maxDepth = 256;  // arrays and objects open at once
};

// The one way the game reads JSON. Every failure is a JsonError naming the file and, where
// there is one, the 1-based line and column (columns count bytes).
class Json {
 public:
  // Whole file as bytes. Throws "<file>: cannot read" or "<file>: larger than 64 MiB".
  static std::string ReadFile(const std::filesystem::path& file, size_t maxBytes = JsonLimits::maxBytes);

  // Strict JSON (no comments, no trailing data). fileName only labels errors.
  static nlohmann::json Parse(std::string_view text, const std::string& fileName,
                              size_t maxBytes = JsonLimits::maxBytes);

  static nlohmann::json ParseFile(const std::filesystem::path& file);

  // 1-based {line, column} of a byte offset; offsets past the end give the end of the text.
  static std::pair<int, int> LineColumn(std::string_view text, size_t byteOffset);
};

}  // namespace qd
