// Synthesises the game's sounds: make_sounds OUTPUT_FOLDER NAME.wav... Every name must be one the
// sound book knows, and every sound the book knows must be asked for, so the build's list and
// the book cannot drift apart.
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "tools/sound/WavFile.h"
#include "tools/sounds/SoundBook.h"

int main(int argc, char** argv) {
  using namespace qd::tools;
  if (argc < 2) {
    std::cerr << "usage: make_sounds OUTPUT_FOLDER NAME.wav...\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto& book = SoundBook::All();
  std::set<std::string> asked;
  for (int i = 2; i < argc; ++i) asked.insert(argv[i]);
  bool ok = true;
  for (const auto& [name, recipe] : book)
    if (!asked.contains(name)) {
      std::cerr << "make_sounds: " << name << " is made but not in the build's list of sounds\n";
      ok = false;
    }
  for (const std::string& name : asked) {
    const auto found = book.find(name);
    if (found == book.end()) {
      std::cerr << "make_sounds: no recipe for " << name << "\n";
      ok = false;
      continue;
    }
    const SoundBuffer sound = found->second();
    const WavFile wav = WavFile::FromFloats(sound.Samples(), SoundBuffer::sampleRate);
    std::string error;
    if (!wav.Write(folder / name, error)) {
      std::cerr << "make_sounds: " << error << "\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
