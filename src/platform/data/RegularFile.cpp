#include "platform/data/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qd {

namespace {

RegularFile::Handle OpenNonBlocking(const std::filesystem::path& file, int flags, const char* mode,
                                    std::string& problem) {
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

std::string RegularFile::Check(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder";
  return S_ISREG(info.st_mode) ? std::string() : std::string(notRegular);
}

}  // namespace qd
