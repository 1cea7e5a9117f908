#include "platform/math/TextFormat.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/data/Utf8.h"

namespace qd {

namespace {

std::string At(size_t offset) { return " at offset " + std::to_string(offset); }

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char hex[] = "0123456789abcdef";
  out += prefix;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xF];
}

}  // namespace

std::string TextFormat::Shown(std::string_view text, size_t maxBytes) {
  const bool cut = text.size() > maxBytes;
  if (cut) text = Utf8::WholePrefix(text, maxBytes);
  std::string shown;
  shown.reserve(text.size() + 3);
  while (!text.empty()) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t length = Utf8::SequenceLength(bytes, bytes + text.size());
    if (length == 0) {
      AppendHex(shown, "\\x", lead, 2);
      text.remove_prefix(1);
      continue;
    }
    if (lead == '\n') {
      shown += "\\n";
    } else if (lead == '\r') {
      shown += "\\r";
    } else if (lead == '\t') {
      shown += "\\t";
    } else if (lead < 0x20 || lead == 0x7F) {
      AppendHex(shown, "\\u", lead, 4);
    } else if (lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
      AppendHex(shown, "\\u", static_cast<unsigned char>(text[1]), 4);  // C1 controls, U+0080..U+009F
    } else {
      shown.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  if (cut) shown += "...";
  return shown;
}

std::string TextFormat::Format(std::string_view pattern, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
    if (c == '}') {
      if (!doubled) throw std::invalid_argument("format: lone '}'" + At(i));
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (doubled) {
      out += '{';
      ++i;
      continue;
    }
    const size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) throw std::invalid_argument("format: unclosed '{'" + At(i));
    const std::string_view item = pattern.substr(i + 1, close - i - 1);
    size_t index = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || end != item.data() + item.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
      throw std::invalid_argument("format: bad item '{" + std::string(item) + "}'" + At(i));
    if (error == std::errc::result_out_of_range || index >= args.size())
      throw std::out_of_range("format: no argument {" + std::string(item) + "} (" + std::to_string(args.size()) +
                              " given)" + At(i));
    out += args.begin()[index];
    i = close;
  }
  return out;
}

std::string TextFormat::PadNumber(int64_t value, int digits) {
  // The magnitude in unsigned arithmetic, so INT64_MIN has one too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string text = std::to_string(magnitude);
  if (digits > static_cast<int>(text.size())) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

std::string TextFormat::FloatToText(float value) {
  // What std::to_chars(float) writes, built on printf and strtof because not every standard
  // library we build with has floating-point to_chars: the fewest significant digits that read
  // back as the same float (the nearest such when several are that short), in plain or
  // exponent notation, whichever is shorter (plain on a tie). Plain whole numbers show every
  // digit of the float's exact value, as to_chars does.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const bool negative = value < 0;
  const double exact = std::fabs(static_cast<double>(value));
  const float magnitude = std::fabs(value);
  // Significant digits (no trailing zeros) and the power of ten of the first one.
  std::string digits;
  int exponent = 0;
  char buffer[64];
  auto readsBack = [&](uint64_t mantissa, int power) {
    std::snprintf(buffer, sizeof buffer, "%llue%d", static_cast<unsigned long long>(mantissa), power);
    return std::strtof(buffer, nullptr) == magnitude;
  };
  for (int precision = 1; precision <= 9 && digits.empty(); ++precision) {
    // The nearest decimal of this many digits; when it misses, a neighbour may still hit
    // (next to a power of two the float's rounding interval is lopsided).
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, exact);
    const char* e = std::strchr(buffer, 'e');
    const int power = std::atoi(e + 1) - (precision - 1);
    uint64_t nearest = 0;
    for (const char* c = buffer; c != e; ++c)
      if (*c >= '0' && *c <= '9') nearest = nearest * 10 + static_cast<uint64_t>(*c - '0');
    // Printf rounds to the nearest, ties to even, as to_chars chooses among equally short
    // texts. Should the nearest miss, at most one neighbour can hit: the interval that reads
    // back is all of a piece and holds the float.
    uint64_t best = 0;
    for (const uint64_t candidate : {nearest, nearest - 1, nearest + 1})
      if (candidate != 0 && readsBack(candidate, power)) {
        best = candidate;
        break;
      }
    if (best == 0) continue;
    digits = std::to_string(best);
    exponent = power + static_cast<int>(digits.size()) - 1;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  }
  const int count = static_cast<int>(digits.size());
  std::string scientific(1, digits[0]);
  if (count > 1) {
    scientific += '.';
    scientific.append(digits, 1);
  }
  std::snprintf(buffer, sizeof buffer, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += buffer;
  const int plainLength = exponent >= count - 1 ? exponent + 1 : exponent < 0 ? 1 - exponent + count : count + 1;
  std::string text(negative ? "-" : "");
  if (static_cast<int>(scientific.size()) < plainLength) {
    text += scientific;
  } else if (exponent >= count - 1) {
    std::snprintf(buffer, sizeof buffer, "%.0f", exact);
    text += buffer;
  } else if (exponent < 0) {
    text += "0.";
    text.append(static_cast<size_t>(-exponent - 1), '0');
    text += digits;
  } else {
    text.append(digits, 0, static_cast<size_t>(exponent) + 1);
    text += '.';
    text.append(digits, static_cast<size_t>(exponent) + 1);
  }
  return text;
}

bool TextFormat::ParseDouble(std::string_view text, double& value) {
  // std::from_chars's rules, on strtod: no leading space or '+', no hexadecimal, the whole
  // text a number, and out of range is an error.
  if (text.empty() || text.size() > 400) return false;
  const std::string copy(text);
  const size_t digits = copy[0] == '-' ? 1 : 0;
  if (digits >= copy.size() || copy[digits] == '+' || copy[digits] == '-' ||
      std::isspace(static_cast<unsigned char>(copy[digits])) != 0)
    return false;
  if (copy.size() > digits + 1 && copy[digits] == '0' && (copy[digits + 1] == 'x' || copy[digits + 1] == 'X'))
    return false;
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  value = parsed;
  return true;
}

}  // namespace qd
