/*
 * Gives the fuzz targets their shared checks and files on disk. Failed checks end in Broken, which
 * prints the reason and aborts, so a caller never continues past one. LogLines applies the
 * one-line check to log messages through a subscription that lasts as long as the object. Scratch
 * folders sit under one folder per process, named by process id, so that parallel runs don't
 * disturb each other.
 */
#include "FuzzCheck.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/log/LogStream.h"

namespace qd::fuzz {

void Broken(std::string_view promise) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(promise.size()), promise.data());
  std::abort();
}

void RequireOneLine(std::string_view text, std::string_view what) {
  for (const char c : text) {
    // Plain char may be signed, which would make UTF-8 bytes negative and below 0x20. As unsigned,
    // 0xC3 passes, while a newline (0x0A) or a tab (0x09) fails.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      std::string shown;
      // The report is cut to 300 bytes with control bytes shown as '?', so it stays on one line
      // itself.
      for (const char s : text.substr(0, 300)) {
        const auto b = static_cast<unsigned char>(s);
        shown += b < 0x20 || b == 0x7F ? '?' : s;
      }
      Broken(std::string(what) + " holds raw control byte " + std::to_string(byte) + ": " + shown);
    }
  }
}

LogLines::LogLines()
    : id(LogStream::Instance().Subscribe([](const std::string& message, const std::string&, LogType type) {
        if (type != LogType::Log) RequireOneLine(message, "log line");
      })) {}

LogLines::~LogLines() { LogStream::Instance().Unsubscribe(id); }

namespace {

// Never destroyed, so that the exit handler can still read it.
const std::filesystem::path& ProcessFolder() {
  static const std::filesystem::path* const folder = [] {
    const auto* made =
        new std::filesystem::path(std::filesystem::temp_directory_path() / ("qd-fuzz-" + std::to_string(::getpid())));
    // Gone when the run ends normally; a crash keeps it, with the input that did it.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ProcessFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}

}  // namespace

std::filesystem::path ScratchFolder(std::string_view name) {
  const std::filesystem::path folder = ProcessFolder() / std::string(name);
  std::error_code ignored;
  // Clears what an earlier call with the same name left behind. A failure here is ignored, while
  // create_directories below throws on error.
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder);
  return folder;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Broken("cannot write " + file.string());
}

}  // namespace qd::fuzz
