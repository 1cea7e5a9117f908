#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qd {

// Pictures as 8-bit RGBA rows, top row first.
class PngFile {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
  };

  // False with `error` set to one line naming the file when it is not a readable PNG.
  static bool Read(const std::filesystem::path& file, Picture& out, std::string& error);
  static bool Write(const std::filesystem::path& file, const Picture& picture, std::string& error);
};

}  // namespace qd
