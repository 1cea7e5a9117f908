/*
 * Converts float samples to 16-bit integers, writes them as a mono WAV file and reads such files
 * back through WavSamples. Write builds the whole file in memory, a 44-byte header and then the
 * samples, and sends it out in one call. The Put helpers emit the low byte first, as the format
 * requires, whatever the byte order of the machine.
 */
#include "tools/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

#include "platform/audio/WavSamples.h"

namespace qd::tools {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}
// Copies four characters without a terminator.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

WavFile WavFile::FromFloats(const std::vector<float>& samples, int sampleRate) {
  WavFile wav;
  wav.sampleRate = sampleRate;
  wav.samples.reserve(samples.size());
  // Scaling by 32767 keeps both sides symmetrical: -1 becomes -32767, not -32768.
  for (const float v : samples)
    wav.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
  return wav;
}

bool WavFile::Write(const std::filesystem::path& file, std::string& error) const {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts the bytes after this field: the 44-byte header less its first 8, plus the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
  // Bytes per second, at two bytes a sample.
  Put32(out, static_cast<uint32_t>(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (const int16_t v : samples) Put16(out, static_cast<uint16_t>(v));
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  if (!stream || !stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
    error = file.string() + ": cannot write the sound file";
    return false;
  }
  return true;
}

bool WavFile::Read(const std::filesystem::path& file, WavFile& out, std::string& error) {
  WavSamples read;
  // `out` keeps its old contents when the read fails.
  if (!WavSamples::Read(file, read, error)) return false;
  out.sampleRate = read.sampleRate;
  out.samples = std::move(read.samples);
  return true;
}

}  // namespace qd::tools
