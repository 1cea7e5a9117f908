// Paints the game's sprites: make_sprites OUTPUT_FOLDER NAME.png... NAME.png.json... Every name
// must be one the sprite book knows (a picture, or the border sidecar of a sliced one), and
// every file the book knows must be asked for, so the build's list and the book cannot drift
// apart.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/image/PngFile.h"
#include "tools/sprites/SpriteBook.h"

namespace {

constexpr std::string_view sidecarSuffix = ".json";

}  // namespace

int main(int argc, char** argv) {
  using namespace qd::tools;
  if (argc < 2) {
    std::cerr << "usage: make_sprites OUTPUT_FOLDER NAME.png... NAME.png.json...\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto& book = SpriteBook::All();
  std::set<std::string> asked;
  for (int i = 2; i < argc; ++i) asked.insert(argv[i]);
  bool ok = true;
  for (const auto& [name, recipe] : book) {
    if (!asked.contains(name)) {
      std::cerr << "make_sprites: " << name << " is painted but not in the build's list of sprites\n";
      ok = false;
    }
    if (recipe.Sliced() && !asked.contains(name + std::string(sidecarSuffix))) {
      std::cerr << "make_sprites: " << name << " has a border but its sidecar is not in the build's list\n";
      ok = false;
    }
  }
  for (const std::string& name : asked) {
    if (name.ends_with(sidecarSuffix)) {
      const auto found = book.find(name.substr(0, name.size() - sidecarSuffix.size()));
      if (found == book.end() || !found->second.Sliced()) {
        std::cerr << "make_sprites: no border for " << name << "\n";
        ok = false;
        continue;
      }
      std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
      out << SpriteBook::SidecarText(found->second);
      if (!out.flush()) {
        std::cerr << "make_sprites: " << (folder / name).string() << ": cannot write\n";
        ok = false;
      }
      continue;
    }
    const auto found = book.find(name);
    if (found == book.end()) {
      std::cerr << "make_sprites: no recipe for " << name << "\n";
      ok = false;
      continue;
    }
    Canvas canvas(found->second.width, found->second.height);
    found->second.paint(canvas);
    const qd::PngFile::Picture picture{canvas.Width(), canvas.Height(), canvas.ToRgba8()};
    std::string error;
    if (!qd::PngFile::Write(folder / name, picture, error)) {
      std::cerr << "make_sprites: " << error << "\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
