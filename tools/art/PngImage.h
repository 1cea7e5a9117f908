#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qd::tools {

// 8-bit RGBA pictures (straight alpha, top row first) to and from PNG files.
class PngImage {
 public:
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  // False with `error` naming the file and the problem.
  bool Write(const std::filesystem::path& file, std::string& error) const;
  static bool Read(const std::filesystem::path& file, PngImage& out, std::string& error);
};

}  // namespace qd::tools
