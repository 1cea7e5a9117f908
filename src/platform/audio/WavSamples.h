#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qd {

// The samples of a game sound file: 16-bit mono PCM WAV, as the sound generator writes them.
struct WavSamples {
  int sampleRate = 44100;  // [samples per second]
  std::vector<int16_t> samples;

  // Reads one "fmt " chunk of 16-bit mono PCM and a "data" chunk. False with `error` naming
  // the file and the place of the problem.
  static bool Read(const std::filesystem::path& file, WavSamples& out, std::string& error);
};

}  // namespace qd
