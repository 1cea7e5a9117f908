#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qd::tools {

// 16-bit PCM mono WAV files.
class WavFile {
 public:
  int sampleRate = 44100;  // [samples per second]
  std::vector<int16_t> samples;

  // Float samples, full scale ±1, rounded to 16 bits; values beyond full scale are clamped.
  static WavFile FromFloats(const std::vector<float>& samples, int sampleRate);
  // False with `error` naming the file and the problem.
  bool Write(const std::filesystem::path& file, std::string& error) const;
  // Reads what Write writes, through the game's own reader (WavSamples).
  static bool Read(const std::filesystem::path& file, WavFile& out, std::string& error);
};

}  // namespace qd::tools
