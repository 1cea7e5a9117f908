#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Utf8.h"

namespace qd::test {
namespace {

std::vector<char32_t> Decode(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t at = 0; at < text.size();) out.push_back(Utf8::Next(text, at));
  return out;
}

TEST(Utf8Test, ReadsEveryLengthAndReplacesBrokenBytesOneAtATime) {
  constexpr char32_t bad = Utf8::replacement;
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  };
  const std::vector<Case> cases = {
      {"A", {U'A'}},
      {"\xC3\xA9", {0xE9}},             // é
      {"\xE2\x82\xAC", {0x20AC}},       // €
      {"\xF0\x9F\x98\x80", {0x1F600}},  // an emoji, past the 16-bit plane
      {"\x80"
       "A",
       {bad, U'A'}},                               // a stray continuation byte
      {"\xC0\x80", {bad, bad}},                    // overlong NUL
      {"\xED\xA0\x80", {bad, bad, bad}},           // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},  // past U+10FFFF
      {"\xE2\x82", {bad, bad}},                    // cut short at the end
      {"\xC3"
       "A",
       {bad, U'A'}},  // cut short by a plain character
      {"\xFF", {bad}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace qd::test
