#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qd {

// The text formats the game shows and logs.
class TextFormat {
 public:
  // Replaces each "{n}" by args[n]; "{{" and "}}" give literal braces.
  // Throws std::out_of_range for an index past the arguments and std::invalid_argument for any
  // other malformed item ("{x}", "{0:x}", a lone brace); the message gives the offset.
  static std::string Format(std::string_view pattern, std::initializer_list<std::string> args);
  // Zero-padded to at least `digits` digits (at least 1); a minus sign goes before the zeros
  // ("-000005"), and longer numbers are not cut.
  static std::string PadNumber(int64_t value, int digits);
  // The shortest text that reads back as the same float: 1 -> "1", 0.5f -> "0.5", 0.1f -> "0.1".
  // Large and tiny values use an exponent ("1e+20"); NaN and infinities give "nan", "inf", "-inf".
  // The same text std::to_chars gives, on every standard library.
  static std::string FloatToText(float value);
  // A decimal number as std::from_chars reads one: the whole of `text`, optional '-' first, no
  // spaces, '+' or hexadecimal; "inf" and "nan" allowed. False, leaving `value`, when it is not
  // one or lies out of range.
  static bool ParseDouble(std::string_view text, double& value);
  // Text from a file or an argument as it may appear in a message line: control characters
  // (C0, DEL and C1) and bytes that are not UTF-8 are escaped ("\n", "\u001b", "\xff"), so no
  // file can clear a terminal or start a second line. Longer input is cut at `maxBytes` (whole
  // characters) and ends in "...".
  static std::string Shown(std::string_view text, size_t maxBytes = SIZE_MAX);
};

}  // namespace qd
