/*
 * Checks that an input is text and cuts it into numbered lines, reporting failures through the
 * collector.
 */
#include "tools/import/TextLines.h"

#include <cstring>
#include <string>

#include "platform/data/Json.h"
#include "platform/data/Utf8.h"

namespace qd::importer {

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  return text;
}

// UTF-8 is checked first, so a bad sequence is reported even when a NUL comes before it. NUL needs
// its own test because it is valid UTF-8.
bool CheckText(std::string_view text, QuestionCollector& collector) {
  if (const auto bad = Utf8::FirstInvalid(text)) {
    const auto [line, column] = Json::LineColumn(text, *bad);
    collector.Fatal(line, column, "text that is not valid UTF-8 (save the file as UTF-8)");
    return false;
  }
  if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
    const auto [line, column] =
        Json::LineColumn(text, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
    collector.Fatal(line, column, "a NUL byte: this is not a text file");
    return false;
  }
  return true;
}

// The lines are views into the caller's buffer, which must outlive them. They are appended to
// `lines`, which is not cleared first.
bool SplitLines(std::string_view text, QuestionCollector& collector, std::vector<TextLine>& lines) {
  text = WithoutByteOrderMark(text);
  if (!CheckText(text, collector)) return false;
  int number = 1;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back({number++, text.substr(start, i - start)});
    // Takes CRLF as one line end; otherwise each would add an empty line and throw the numbers
    // off.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A line end at the very end starts no further line: "a\n\nb\n" gives "a", "" and "b".
  if (start < text.size()) lines.push_back({number, text.substr(start)});
  return true;
}

}  // namespace qd::importer
