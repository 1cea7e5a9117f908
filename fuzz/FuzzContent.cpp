#include "FuzzContent.h"

#include <map>

#include "FuzzCheck.h"

namespace qd::fuzz {

namespace {

// Links every entry of `from` into `to`, except the one on the way to `keep`, which is walked
// into as a real folder.
void LinkAllBut(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& keep) {
  std::filesystem::create_directories(to);
  const auto step = keep.begin();
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::filesystem::path name = entry.path().filename();
    if (step != keep.end() && name == *step) {
      if (entry.is_directory()) LinkAllBut(entry.path(), to / name, keep.lexically_relative(*step));
      continue;
    }
    std::filesystem::create_symlink(entry.path(), to / name);
  }
}

}  // namespace

std::filesystem::path ContentWith(const std::filesystem::path& relative) {
  static std::map<std::filesystem::path, std::filesystem::path> made;
  auto found = made.find(relative);
  if (found != made.end()) return found->second;
  const std::filesystem::path folder = ScratchFolder("content-" + std::to_string(made.size()));
  LinkAllBut(QD_CONTENT_DIR, folder, relative);
  return made.emplace(relative, folder).first->second;
}

}  // namespace qd::fuzz
