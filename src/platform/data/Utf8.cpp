/*
 * Decodes and checks UTF-8 held in byte ranges. SequenceLength is the one strict test of a
 * sequence; Next and FirstInvalid both rely on it, so they agree on which bytes are malformed.
 * WholePrefix does not validate: it only looks for continuation bytes around the cut.
 */
#include "platform/data/Utf8.h"

#include <cstdint>

namespace qd {

size_t Utf8::SequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = p[0];
  if (lead < 0x80) return 1;
  size_t length;
  uint32_t low = 0x80, high = 0xBF;  // range of the second byte
  // C0 and C1 could start only overlong two-byte forms, so they end in the 0 case along with stray
  // continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Must stay ahead of the reads of p[1] and beyond, which could otherwise run past end.
  if (static_cast<size_t>(end - p) < length) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if ((p[i] & 0xC0) != 0x80) return 0;
  return length;
}

char32_t Utf8::Next(std::string_view text, size_t& at) {
  // The caller keeps `at` below text.size(), since SequenceLength reads p[0] unconditionally.
  const auto* const p = reinterpret_cast<const unsigned char*>(text.data()) + at;
  const size_t length = SequenceLength(p, reinterpret_cast<const unsigned char*>(text.data()) + text.size());
  if (length == 0) {
    ++at;
    return replacement;
  }
  // Indexed by length. For E2 82 AC the lead gives 2, the next byte 0x82, the last 0x20AC.
  static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t value = p[0] & leadMask[length];
  for (size_t i = 1; i < length; ++i) value = (value << 6) | (p[i] & 0x3F);
  at += length;
  return value;
}

std::optional<size_t> Utf8::FirstInvalid(std::string_view text) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  for (const unsigned char* p = begin; p < end;) {
    // ASCII runs are the common case: step over them eight bytes at a time.
    while (end - p >= 8) {
      uint64_t block;
      __builtin_memcpy(&block, p, 8);
      if ((block & 0x8080808080808080ull) != 0) break;
      p += 8;
    }
    if (p >= end) break;
    const size_t length = SequenceLength(p, end);
    if (length == 0) return static_cast<size_t>(p - begin);
    p += length;
  }
  return std::nullopt;
}

std::string_view Utf8::WholePrefix(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[keep] is the first byte dropped; if it is a continuation byte, the cut splits a
  // character. For 61 E2 82 AC and maxBytes 3, keep backs up from 3 to 1.
  size_t keep = maxBytes;
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  return text.substr(0, keep);
}

}  // namespace qd
