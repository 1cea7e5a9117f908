/*
 * Replaces a file in ordered steps: make the folder, fill a temporary sibling, sync and close it,
 * rename it over the target, then sync the folder. The order matters, because the rename may only
 * publish bytes that have already been synced. A step that fails ends the write with a one-line
 * message, and from writing up to renaming it also removes the temporary file.
 */
#include "platform/data/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace qd {

namespace {

std::string SystemError(const std::string& step, const std::filesystem::path& path, int error) {
  return step + " " + path.string() + ": " + std::strerror(error);
}

// Full write, retrying short writes and interrupted calls. Returns 0 or the errno.
int WriteAll(int fd, const char* data, size_t size) {
  // After a short write the rest follows: if 6 of 10 bytes were taken, data moves on by 6 and size
  // drops to 4.
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return 0;
}

}  // namespace

// Appends to the name, so "a.json" gives "a.json.tmp" in the same folder; rename works only within
// one file system.
std::filesystem::path AtomicFile::TemporaryFor(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  return temp;
}

std::string AtomicFile::Write(const std::filesystem::path& file, std::string_view text,
                              std::optional<size_t> failAfterBytes) {
  const std::filesystem::path temp = TemporaryFor(file);
  // A bare file name has an empty parent path; its folder is then the current one.
  const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();

  std::error_code folderError;
  std::filesystem::create_directories(folder, folderError);
  if (folderError) return "creating folder " + folder.string() + ": " + folderError.message();

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return SystemError("creating", temp, errno);

  if (failAfterBytes && *failAfterBytes < text.size()) {
    // The simulated death: what reached the temporary file stays, nothing else happens.
    const int error = WriteAll(fd, text.data(), *failAfterBytes);
    ::close(fd);
    return error != 0 ? SystemError("writing", temp, error) : std::string();
  }

  // Takes the errno by value, so removing the file cannot change the reported cause.
  const auto abandon = [&](const std::string& step, int error) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return SystemError(step, temp, error);
  };
  if (const int error = WriteAll(fd, text.data(), text.size()); error != 0) {
    ::close(fd);
    return abandon("writing", error);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return abandon("syncing", error);
  }
  if (::close(fd) != 0) return abandon("closing", errno);
  if (::rename(temp.c_str(), file.c_str()) != 0) return abandon("renaming", errno);

  // Makes the rename itself survive a power loss. Some file systems cannot sync a folder
  // (EINVAL); the rename is then as durable as they allow.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return SystemError("opening folder", folder, errno);
  const int syncResult = ::fsync(folderFd);
  const int syncError = errno;
  ::close(folderFd);
  if (syncResult != 0 && syncError != EINVAL) return SystemError("syncing folder", folder, syncError);
  return {};
}

}  // namespace qd
