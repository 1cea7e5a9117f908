/*
 * Translates between key names and KeyCode values through one table, searched from the front in
 * both directions. Names must match exactly, including case; what the table lacks becomes
 * KeyCode::None or "None".
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace qd {

namespace {

// Built once on first use and not changed afterwards, so views into its strings stay valid while
// the program runs.
const std::vector<std::pair<std::string, KeyCode>>& Names() {
  static const auto names = [] {
    std::vector<std::pair<std::string, KeyCode>> list = {
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},       {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},         {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow}, {"RightArrow", KeyCode::RightArrow},
        {"LeftArrow", KeyCode::LeftArrow}, {"BackQuote", KeyCode::BackQuote},
    };
    auto named = [&list](const char* prefix, int number, KeyCode key) {
      std::string name(prefix);
      name.append(std::to_string(number));
      list.emplace_back(std::move(name), key);
    };
    // This and the loops below need consecutive enumerators in each group: Alpha0 + 3 must be
    // Alpha3.
    for (int i = 0; i < 10; ++i) named("Alpha", i, static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
    for (int i = 0; i < 26; ++i)
      list.emplace_back(std::string(1, static_cast<char>('A' + i)),
                        static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    // Names count from 1 but offsets from 0, so i = 4 pairs "F5" with F1 + 4.
    for (int i = 0; i < 12; ++i) named("F", i + 1, static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
    return list;
  }();
  return names;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
  for (const auto& [n, key] : Names())
    if (n == name) return key;
  return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
  // Bound by reference, so the returned view points into the table and not into a temporary copy.
  for (const auto& [n, k] : Names())
    if (k == key) return n;
  return "None";
}

}  // namespace qd
