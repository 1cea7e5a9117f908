#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qd {

// Opens the files the game reads or appends to. A FIFO, socket or device where a file should be
// would block a plain open forever (a FIFO waits for its other end), so only regular files are
// opened: the open itself never blocks, and the file's type is checked on the open handle.
class RegularFile {
 public:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  using Handle = std::unique_ptr<std::FILE, Closer>;
  static constexpr const char* notRegular = "not a regular file";
  static constexpr const char* tooLarge = "too large";

  // Empty with `problem` set ("not a regular file", or the system's reason) when it cannot.
  static Handle OpenRead(const std::filesystem::path& file, std::string& problem);
  // Creates the file when missing.
  static Handle OpenAppend(const std::filesystem::path& file, std::string& problem);
  // The whole file, if it is regular and holds at most maxBytes; otherwise empty with `problem`
  // set (notRegular, tooLarge, "cannot read", or the system's reason for a failed open).
  static std::optional<std::string> ReadAll(const std::filesystem::path& file, size_t maxBytes, std::string& problem);
  // For readers that open by name themselves: "" when `file` is a regular file (or a link to
  // one), otherwise the problem.
  static std::string Check(const std::filesystem::path& file);
};

}  // namespace qd
