/*
 * Opens files without blocking and reads them whole under a size limit. Both open calls go through
 * OpenNonBlocking, which checks the type on the descriptor it opened and then wraps it in a stdio
 * handle that closes itself. ReadAll builds on OpenRead; Check looks at a name without opening it.
 */
#include "platform/data/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace qd {

namespace {

RegularFile::Handle OpenNonBlocking(const std::filesystem::path& file, int flags, const char* mode,
                                    std::string& problem) {
  // Opening a folder read-only succeeds, as does a FIFO opened for reading without blocking, so
  // the fstat below must reject them.
  const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Opening a FIFO for writing without a reader fails at once with ENXIO.
    problem = errno == ENXIO ? RegularFile::notRegular : std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = S_ISDIR(info.st_mode) ? "is a folder" : RegularFile::notRegular;
    ::close(fd);
    return nullptr;
  }
  // Regular files never block; clear the flag anyway so stdio sees a plain descriptor.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* stream = ::fdopen(fd, mode);
  // Until fdopen succeeds the descriptor has no owner, so this path closes it; afterwards fclose
  // does.
  if (stream == nullptr) {
    problem = std::strerror(errno);
    ::close(fd);
  }
  return RegularFile::Handle(stream);
}

}  // namespace

RegularFile::Handle RegularFile::OpenRead(const std::filesystem::path& file, std::string& problem) {
  return OpenNonBlocking(file, O_RDONLY, "rb", problem);
}

RegularFile::Handle RegularFile::OpenAppend(const std::filesystem::path& file, std::string& problem) {
  return OpenNonBlocking(file, O_WRONLY | O_APPEND | O_CREAT, "ab", problem);
}

std::optional<std::string> RegularFile::ReadAll(const std::filesystem::path& file, size_t maxBytes,
                                                std::string& problem) {
  const Handle handle = OpenRead(file, problem);
  if (!handle) return std::nullopt;
  std::error_code sizeError;
  // The size is only a hint: the file may grow during reading, so the loop enforces the limit
  // again.
  const uintmax_t sizeHint = std::filesystem::file_size(file, sizeError);
  if (!sizeError && sizeHint > maxBytes) {
    problem = tooLarge;
    return std::nullopt;
  }
  // One byte more than allowed is enough to tell an oversized file (or one still growing).
  const size_t cap = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
  std::string text;
  // With maxBytes 10 and a 10-byte file the buffer gets 11 bytes; an eleventh byte arriving
  // meanwhile makes used 11 and is refused.
  text.resize(sizeError ? std::min<size_t>(cap, 4096) : static_cast<size_t>(std::min<uintmax_t>(cap, sizeHint + 1)));
  size_t used = 0;
  for (;;) {
    // Must precede the resize: with used at most maxBytes, a full buffer can still grow. A
    // zero-length fread would look like the end of the file.
    if (used > maxBytes) {
      problem = tooLarge;
      return std::nullopt;
    }
    if (used == text.size()) text.resize(std::min(cap, std::max<size_t>(text.size() * 2, 4096)));
    const size_t got = std::fread(text.data() + used, 1, text.size() - used, handle.get());
    used += got;
    if (got == 0) break;
  }
  // fread gives 0 for both end of file and error; only ferror tells them apart.
  if (std::ferror(handle.get())) {
    problem = "cannot read";
    return std::nullopt;
  }
  text.resize(used);
  return text;
}

std::string RegularFile::Check(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder";
  return S_ISREG(info.st_mode) ? std::string() : std::string(notRegular);
}

}  // namespace qd
