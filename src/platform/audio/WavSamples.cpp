/*
 * Loads a whole sound file and decodes it at fixed offsets instead of walking its chunks, so only
 * the plain 44-byte header is accepted. `out` is written after the last check, so a refused file
 * leaves it as it was.
 */
#include "platform/audio/WavSamples.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/data/RegularFile.h"

namespace qd {

namespace {

constexpr size_t maxWavBytes = size_t{256} << 20;  // far above any sound the game ships

uint32_t Get32(const std::vector<uint8_t>& in, size_t at) {
  return in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) | (static_cast<uint32_t>(in[at + 3]) << 24);
}
uint16_t Get16(const std::vector<uint8_t>& in, size_t at) { return static_cast<uint16_t>(in[at] | (in[at + 1] << 8)); }

}  // namespace

bool WavSamples::Read(const std::filesystem::path& file, WavSamples& out, std::string& error) {
  std::string problem;
  const std::optional<std::string> bytes = RegularFile::ReadAll(file, maxWavBytes, problem);
  if (!bytes) {
    error = file.string() + ": cannot open the sound file";
    return false;
  }
  const std::vector<uint8_t> in(bytes->begin(), bytes->end());
  // The size test must come first, since the reads below index the header unchecked. A longer "fmt
  // " chunk, or another chunk before "data", moves that tag off byte 36 and is refused.
  if (in.size() < 44 || !std::equal(in.begin(), in.begin() + 4, "RIFF") ||
      !std::equal(in.begin() + 8, in.begin() + 12, "WAVE") || !std::equal(in.begin() + 12, in.begin() + 16, "fmt ") ||
      !std::equal(in.begin() + 36, in.begin() + 40, "data")) {
    error = file.string() + ": not a plain RIFF/WAVE file (at byte 0)";
    return false;
  }
  if (Get16(in, 20) != 1 || Get16(in, 22) != 1 || Get16(in, 34) != 16) {
    error = file.string() + ": not 16-bit mono PCM (at byte 20)";
    return false;
  }
  const uint32_t dataBytes = Get32(in, 40);
  // An odd count would split a 16-bit sample. Bytes after the data are allowed: a claim of 4 needs
  // a file of at least 48 bytes.
  if (dataBytes % 2 != 0 || 44 + static_cast<size_t>(dataBytes) > in.size()) {
    error = file.string() + ": the data chunk claims " + std::to_string(dataBytes) + " bytes, the file holds " +
            std::to_string(in.size() - 44) + " (at byte 40)";
    return false;
  }
  out.sampleRate = static_cast<int>(Get32(in, 24));
  out.samples.resize(dataBytes / 2);
  // The cast restores the sign: 0xFFFF becomes -1.
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(Get16(in, 44 + i * 2));
  return true;
}

}  // namespace qd
