#include "platform/data/Json.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/data/RegularFile.h"

namespace qd {

namespace {

using nlohmann::json;

constexpr size_t notFound = static_cast<size_t>(-1);
constexpr size_t maxReasonBytes = 160;

std::string SizeText(size_t bytes) {
  constexpr size_t kib = 1024;
  constexpr size_t mib = kib * 1024;
  if (bytes >= mib && bytes % mib == 0) return std::to_string(bytes / mib) + " MiB";
  if (bytes >= kib && bytes % kib == 0) return std::to_string(bytes / kib) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// Offset of the bracket that opens level maxDepth + 1, or notFound. Brackets inside strings
// do not count; a backslash always takes the next byte with it, so \" and \\ stay inside.
// Malformed text is left for the parser to report.
size_t FindTooDeep(std::string_view text, int maxDepth) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  int depth = 0;
  while (p < end) {
    const char c = *p++;
    switch (c) {
      case '"':
        while (p < end) {
          const char s = *p++;
          if (s == '"') break;
          if (s == '\\' && p < end) ++p;
        }
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) return static_cast<size_t>(p - 1 - begin);
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return notFound;
}

// nlohmann's what() is "[json.exception.parse_error.101] parse error at line 1, column 5:
// syntax error ...; last read: '...'". The place is ours to give, so keep only the reason,
// on one line and short (the last-read token can be a whole runaway string).
std::string ShortReason(const char* what) {
  std::string_view reason = what;
  if (!reason.empty() && reason.front() == '[') {
    const size_t close = reason.find("] ");
    if (close != std::string_view::npos) reason.remove_prefix(close + 2);
  }
  if (reason.starts_with("parse error")) {
    const size_t colon = reason.find(": ");
    if (colon != std::string_view::npos) reason.remove_prefix(colon + 2);
  }
  std::string result;
  bool cut = false;
  if (reason.size() > maxReasonBytes) {
    size_t keep = maxReasonBytes;
    while (keep > 0 && (static_cast<unsigned char>(reason[keep]) & 0xC0) == 0x80) --keep;  // whole UTF-8 characters
    reason = reason.substr(0, keep);
    cut = true;
  }
  result.reserve(reason.size() + 3);
  for (char c : reason) result += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  if (cut) result += "...";
  return result;
}

// Builds the DOM like nlohmann's own parser, but keeps where an error happened: nlohmann's
// exceptions for overflowing numbers carry no position at all.
class DomBuilder {
 public:
  json root;
  bool failed = false;
  size_t errorOffset = 0;
  std::string errorReason;

  bool null() {
    Put(nullptr);
    return true;
  }
  bool boolean(bool value) {
    Put(value);
    return true;
  }
  bool number_integer(json::number_integer_t value) {
    Put(value);
    return true;
  }
  bool number_unsigned(json::number_unsigned_t value) {
    Put(value);
    return true;
  }
  bool number_float(json::number_float_t value, const json::string_t& /*text*/) {
    Put(value);
    return true;
  }
  bool string(json::string_t& value) {
    Put(std::move(value));
    return true;
  }
  bool binary(json::binary_t& value) {
    Put(json::binary(std::move(value)));
    return true;
  }
  bool start_object(size_t /*elements*/) {
    open.push_back(Put(json::value_t::object));
    return true;
  }
  bool key(json::string_t& name) {
    member = &(*open.back())[name];
    return true;
  }
  bool end_object() {
    open.pop_back();
    return true;
  }
  bool start_array(size_t /*elements*/) {
    open.push_back(Put(json::value_t::array));
    return true;
  }
  bool end_array() {
    open.pop_back();
    return true;
  }
  bool parse_error(size_t position, const std::string& lastToken, const json::exception& error) {
    failed = true;
    // position counts the bytes read, so the byte that broke the syntax is position - 1. A
    // number that overflows is only found after its last digit: point at its first one.
    const bool badNumber = dynamic_cast<const json::out_of_range*>(&error) != nullptr;
    if (badNumber) {
      errorOffset = position >= lastToken.size() ? position - lastToken.size() : 0;
    } else {
      errorOffset = position > 0 ? position - 1 : 0;
    }
    errorReason = ShortReason(error.what());
    return false;
  }

 private:
  // A container's address stays fixed while it is open: only the innermost open container
  // gets new children.
  template <class Value>
  json* Put(Value&& value) {
    if (open.empty()) {
      root = json(std::forward<Value>(value));
      return &root;
    }
    json& parent = *open.back();
    if (parent.is_array()) {
      parent.emplace_back(std::forward<Value>(value));
      return &parent.back();
    }
    *member = json(std::forward<Value>(value));
    return member;
  }

  std::vector<json*> open;
  json* member = nullptr;
};

}  // namespace

std::string Json::ReadFile(const std::filesystem::path& file, size_t maxBytes) {
  std::string problem;
  std::optional<std::string> text = RegularFile::ReadAll(file, maxBytes, problem);
  if (text) return std::move(*text);
  if (problem == RegularFile::tooLarge) throw JsonError(file.string(), 0, 0, "larger than " + SizeText(maxBytes));
  throw JsonError(file.string(), 0, 0, problem == RegularFile::notRegular ? problem : "cannot read");
}

nlohmann::json Json::Parse(std::string_view text, const std::string& fileName, size_t maxBytes) {
  if (text.size() > maxBytes) throw JsonError(fileName, 0, 0, "larger than " + SizeText(maxBytes));
  // nlohmann's reader takes a NUL byte for the end of the text, so whatever follows one would
  // pass unseen: a NUL is never valid JSON, and is the error unless the text broke before it.
  const size_t nul = text.find('\0');
  const size_t tooDeep = FindTooDeep(text.substr(0, nul), JsonLimits::maxDepth);
  if (tooDeep != notFound) {
    const auto [line, column] = LineColumn(text, tooDeep);
    throw JsonError(fileName, line, column, "nested deeper than " + std::to_string(JsonLimits::maxDepth) + " levels");
  }
  DomBuilder builder;
  json::sax_parse(text.data(), text.data() + text.size(), &builder);
  if (nul != std::string_view::npos && (!builder.failed || builder.errorOffset >= nul)) {
    const auto [line, column] = LineColumn(text, nul);
    throw JsonError(fileName, line, column, "NUL byte");
  }
  if (builder.failed) {
    const auto [line, column] = LineColumn(text, builder.errorOffset);
    throw JsonError(fileName, line, column, builder.errorReason);
  }
  return std::move(builder.root);
}

nlohmann::json Json::ParseFile(const std::filesystem::path& file) { return Parse(ReadFile(file), file.string()); }

std::pair<int, int> Json::LineColumn(std::string_view text, size_t byteOffset) {
  const std::string_view before = text.substr(0, std::min(byteOffset, text.size()));
  const size_t lineBreaks = static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t lastBreak = before.rfind('\n');
  const size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  const auto clamp = [](size_t value) { return static_cast<int>(std::min<size_t>(value, INT_MAX)); };
  return {clamp(lineBreaks + 1), clamp(before.size() - lineStart + 1)};
}

}  // namespace qd
