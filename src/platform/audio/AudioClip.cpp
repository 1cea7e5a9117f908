/*
 * Makes clips that carry a length but no samples. Load walks the chunks of a .wav file until it
 * can divide the data size by the byte rate, and throws when the header does not allow that; Named
 * takes its values from the caller.
 */
#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "platform/data/RegularFile.h"

namespace qd {

namespace {

// Reads little-endian whatever the host's byte order. The top byte is widened to unsigned first,
// because shifting it as an int could run into the sign bit.
uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

[[noreturn]] void Broken(const std::filesystem::path& file, std::string_view problem) {
  throw std::runtime_error(file.string() + ": " + std::string(problem));
}

// Walks the RIFF chunks for "fmt " and "data": length = data bytes / bytes per second.
float WavLength(const std::filesystem::path& file) {
  // A FIFO or device here would block the open below forever.
  if (RegularFile::Check(file) == RegularFile::notRegular) Broken(file, RegularFile::notRegular);
  std::ifstream in(file, std::ios::binary);
  if (!in) Broken(file, "cannot open the sound file");
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
      std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(riff.data()) + 8, 4) != "WAVE")
    Broken(file, "not a RIFF/WAVE file (at byte 0)");
  // Zero also means that no "fmt " chunk has been read yet, so one test at "data" covers both a
  // missing rate and a division by zero.
  uint32_t byteRate = 0;
  for (;;) {
    const std::streamoff at = in.tellg();
    std::array<unsigned char, 8> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
      Broken(file, "no \"data\" chunk (the file ends at byte " + std::to_string(at) + ")");
    const std::string_view id(reinterpret_cast<char*>(header.data()), 4);
    const uint32_t size = Le32(header.data() + 4);
    if (id == "fmt ") {
      std::array<unsigned char, 16> fmt{};
      if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
        Broken(file, "truncated \"fmt \" chunk at byte " + std::to_string(at));
      byteRate = Le32(fmt.data() + 8);
      // RIFF pads an odd-sized chunk with one byte that its size does not count. With 16 bytes
      // already read, a size of 18 skips 2 more, and a size of 17 skips 1 plus the pad byte.
      in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      if (byteRate == 0) Broken(file, "\"data\" chunk before a usable \"fmt \" chunk at byte " + std::to_string(at));
      return static_cast<float>(static_cast<double>(size) / byteRate);
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  auto clip = std::make_unique<AudioClip>();
  // The comparison is exact: a file ending in ".WAV" is not opened and keeps length 0.
  if (file.extension() == ".wav") clip->length = WavLength(file);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::Named(std::string name, float lengthSeconds) {
  auto clip = std::make_unique<AudioClip>();
  clip->path = std::move(name);
  clip->length = lengthSeconds;
  return clip;
}

}  // namespace qd
