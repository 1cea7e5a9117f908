/*
 * Takes an exclusive flock on a file in the data folder and keeps the descriptor open while the
 * lock is held; closing it gives the lock up. Acquire stores the descriptor only after the checks
 * and the lock have succeeded, so a failed call leaves nothing held. The process id in the file
 * only serves the message and plays no part in the locking.
 */
#include "platform/data/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/math/TextFormat.h"

namespace qd {

namespace {

std::string Folder(const std::filesystem::path& folder) { return "data folder " + TextFormat::Shown(folder.string()); }

}  // namespace

std::string DataFolderLock::Acquire(const std::filesystem::path& folder) {
  // A repeated call drops the lock held before, even when the new attempt then fails.
  Release();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Folder(folder) + ": cannot create it (" + error.message() + ")";
  const std::filesystem::path file = folder / fileName;
  // O_NONBLOCK: something other than a file under that name must not hang the start.
  const int handle = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (handle < 0) return Folder(folder) + ": cannot open " + fileName + " (" + std::strerror(errno) + ")";
  // Checked on the open descriptor, not the path, so it describes the very file that gets locked.
  struct stat info {};
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(handle);
    return Folder(folder) + ": " + fileName + " is not a regular file";
  }
  if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
    const int lockError = errno;
    std::string owner;
    char text[32] = {};
    const ssize_t got = ::pread(handle, text, sizeof text - 1, 0);
    // Takes the leading digits: "123\n" gives "123", and an empty or unreadable file gives no
    // owner.
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) owner += text[i];
    ::close(handle);
    if (lockError != EWOULDBLOCK) return Folder(folder) + ": cannot lock it (" + std::strerror(lockError) + ")";
    return Folder(folder) + " is in use by another instance of the game" +
           (owner.empty() ? std::string() : " (process " + owner + ")");
  }
  // The owner's process id, for the message a second instance gives (which can do without).
  const std::string pid = std::to_string(::getpid()) + "\n";
  const bool written = ::ftruncate(handle, 0) == 0 && ::pwrite(handle, pid.data(), pid.size(), 0) >= 0;
  static_cast<void>(written);
  fd = handle;
  return {};
}

void DataFolderLock::Release() {
  if (fd < 0) return;
  ::close(fd);
  fd = -1;
}

}  // namespace qd
