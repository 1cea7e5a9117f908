#pragma once
#include <filesystem>
#include <string_view>

namespace qd::fuzz {

// A content folder of this process's own that sees the game's staged content through links,
// except for one file the target writes: "<folder>/<relative>" holds the input, where the game
// has a file of that name. Made once per process.
std::filesystem::path ContentWith(const std::filesystem::path& relative);

}  // namespace qd::fuzz
