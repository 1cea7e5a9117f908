#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace qd {

// Reading and checking UTF-8 text (question files, imported sets, text to draw).
class Utf8 {
 public:
  static constexpr char32_t replacement = 0xFFFD;

  // The character starting at byte `at`, moving `at` past it. A byte that does not start a
  // valid sequence (stray continuation, overlong form, surrogate, past U+10FFFF, cut short)
  // reads as U+FFFD and moves on by one byte, so broken text still shows and never stalls.
  static char32_t Next(std::string_view text, size_t& at);

  // Length in bytes of the well-formed sequence at p (1 to 4), or 0 when the bytes there are
  // not UTF-8: a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, or cut
  // off by `end`. [Limit: p < end]
  static size_t SequenceLength(const unsigned char* p, const unsigned char* end);

  // Byte offset of the first byte that is not well-formed UTF-8; nullopt when all of it is.
  static std::optional<size_t> FirstInvalid(std::string_view text);

  // The longest prefix of at most maxBytes that ends on a whole character.
  static std::string_view WholePrefix(std::string_view text, size_t maxBytes);
};

}  // namespace qd
