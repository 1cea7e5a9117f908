#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qd::test {

// The lines of a file as they are on disk now; none when it cannot be read.
inline std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace qd::test
