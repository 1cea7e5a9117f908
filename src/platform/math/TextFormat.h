#pragma once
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
  static std::string FloatToText(float value);
};

}  // namespace qd
