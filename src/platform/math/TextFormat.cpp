#include "platform/math/TextFormat.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace qd {

namespace {
std::string At(size_t offset) { return " at offset " + std::to_string(offset); }
}  // namespace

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
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace qd
