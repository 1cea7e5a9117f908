#pragma once
#include <functional>
#include <string>

namespace qd {

// The player's data folder in the browser: `path`, an IDBFS mount kept in the page's
// IndexedDB. Load brings the stored files in before the game starts; Sync writes the folder
// back in one IndexedDB transaction, so a closed tab keeps either the old or the new files,
// as the preference store's atomic writes promise on a disk (each write is complete in memory
// before a sync can run). The page also syncs when it is hidden or closed (pagehide).
//
// One tab at a time owns the folder, through a Web Lock held while the page lives: a second
// tab of the game gets Status::HeldElsewhere and must not write.
class WebDataFolder {
 public:
  static constexpr const char* path = "/data";

  enum class Status { Ready, HeldElsewhere, Failed };
  // Called once, from the browser's event loop, when loading ends; `problem` says what failed.
  using Ready = std::function<void(Status status, const std::string& problem)>;

  // Takes the lock, mounts and loads the folder. One Load per page.
  static void Load(Ready ready);
  // Writes the folder to IndexedDB now, or right after the sync that is running.
  static void Sync();
};

}  // namespace qd
