#pragma once
#include <cstddef>
#include <string_view>

namespace qd {

// Reading UTF-8 text one character at a time.
class Utf8 {
 public:
  static constexpr char32_t replacement = 0xFFFD;

  // The character starting at byte `at`, moving `at` past it. A byte that does not start a
  // valid sequence (stray continuation, overlong form, surrogate, past U+10FFFF, cut short)
  // reads as U+FFFD and moves on by one byte, so broken text still shows and never stalls.
  static char32_t Next(std::string_view text, size_t& at);
};

}  // namespace qd
