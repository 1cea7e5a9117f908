/*
 * Reads a character in stages (lead byte, continuation bytes, range check), moving `at` past a
 * multi-byte sequence only once all of them pass.
 */
#include "platform/text/Utf8.h"

namespace qd {

// `at` must be below text.size(), since the lead byte is read before any bounds check.
char32_t Utf8::Next(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  size_t length = 0;
  char32_t value = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  }
  if (length == 0 || at + length > text.size()) {
    ++at;
    return replacement;
  }
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return replacement;
    }
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  // C0 80 decodes to 0, under its `least` of 0x80, so it is refused.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return replacement;
  }
  at += length;
  return value;
}

}  // namespace qd
