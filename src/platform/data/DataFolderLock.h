#pragma once
#include <filesystem>
#include <string>

namespace qd {

// Keeps a second instance of the game off a data folder that one is using: two would each
// rewrite the preference file from their own copy and lose each other's writes. The lock is an
// advisory lock on "<folder>/.lock", held for the object's life and released by the system
// when the process dies, so a killed game never leaves the folder locked.
class DataFolderLock {
 public:
  static constexpr const char* fileName = ".lock";

  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock() { Release(); }

  // Creates the folder when missing. Returns "" once held, else one line saying why not
  // ("<folder> is in use by another instance of the game (process 123)").
  std::string Acquire(const std::filesystem::path& folder);
  void Release();
  bool Held() const { return fd >= 0; }

 private:
  int fd = -1;
};

}  // namespace qd
