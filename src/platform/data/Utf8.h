#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace qd {

// Checks on UTF-8 text from outside (question files, imported sets).
class Utf8 {
 public:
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
