#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qd {

// Writing a whole file so that a crash or power loss at any moment leaves either the old file
// or the new one: a temporary sibling "<file>.tmp" is written, synced and renamed over the
// file, then the folder is synced. The folder is created when missing.
class AtomicFile {
 public:
  // Returns what went wrong ("writing <path>: No space left on device"), or an empty string
  // once the file holds `text`. On failure the old file is untouched and the temporary one is
  // removed. failAfterBytes simulates a death after that many bytes of the temporary file:
  // they stay, nothing is renamed, no error is given.
  static std::string Write(const std::filesystem::path& file, std::string_view text,
                           std::optional<size_t> failAfterBytes = std::nullopt);

  static std::filesystem::path TemporaryFor(const std::filesystem::path& file);
};

}  // namespace qd
