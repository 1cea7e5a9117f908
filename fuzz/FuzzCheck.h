#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace qd::fuzz {

// What every target asks of a reader beyond surviving its input. A broken promise aborts, which
// both libFuzzer and the replay driver report with the input that did it.

// `what` names the text in the report ("error", "warning").
void RequireOneLine(std::string_view text, std::string_view what);
[[noreturn]] void Broken(std::string_view promise);

// Checks every Warning, Error, Assert and Exception written to the log stream while it lives.
class LogLines {
 public:
  LogLines();
  ~LogLines();
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

 private:
  int id;
};

// A folder of this process's own under the system's temporary folder, made empty.
std::filesystem::path ScratchFolder(std::string_view name);
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace qd::fuzz
