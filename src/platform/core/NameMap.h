#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qd {

// Hashes names so that a map keyed by std::string finds by std::string_view without making a
// string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

}  // namespace qd
