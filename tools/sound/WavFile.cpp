#include "tools/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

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
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
uint32_t Get32(const std::vector<uint8_t>& in, size_t at) {
  return in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) | (static_cast<uint32_t>(in[at + 3]) << 24);
}
uint16_t Get16(const std::vector<uint8_t>& in, size_t at) { return static_cast<uint16_t>(in[at] | (in[at + 1] << 8)); }

}  // namespace

WavFile WavFile::FromFloats(const std::vector<float>& samples, int sampleRate) {
  WavFile wav;
  wav.sampleRate = sampleRate;
  wav.samples.reserve(samples.size());
  for (const float v : samples)
    wav.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
  return wav;
}

bool WavFile::Write(const std::filesystem::path& file, std::string& error) const {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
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
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    error = file.string() + ": cannot open the sound file";
    return false;
  }
  const std::vector<uint8_t> in((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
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
  if (dataBytes % 2 != 0 || 44 + static_cast<size_t>(dataBytes) > in.size()) {
    error = file.string() + ": the data chunk claims " + std::to_string(dataBytes) + " bytes, the file holds " +
            std::to_string(in.size() - 44) + " (at byte 40)";
    return false;
  }
  out.sampleRate = static_cast<int>(Get32(in, 24));
  out.samples.resize(dataBytes / 2);
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(Get16(in, 44 + i * 2));
  return true;
}

}  // namespace qd::tools
