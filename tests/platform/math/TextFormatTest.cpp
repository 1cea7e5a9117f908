#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/TextFormat.h"

namespace qd::test {
namespace {

TEST(TextFormatTest, FormatReplacesNumberedItems) {
  struct Case {
    std::string pattern;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Player rank: {0}", "Player rank: 7"},
      {"{1}-{0}-{1}", "b-7-b"},
      {"{0} sec", "7 sec"},
      {"{{0}} is {0}", "{0} is 7"},
      {"}}{{", "}{"},
      {"no items", "no items"},
      {"", ""},
      {"{10}", "k"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextFormat::Format(c.pattern, {"7", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}), c.expected)
        << c.pattern;
}

TEST(TextFormatTest, FormatRejectsBadItems) {
  const std::vector<std::string> outOfRange = {"{1}", "x{2}y", "{99999999999999999999999}"};
  for (const std::string& p : outOfRange) EXPECT_THROW(TextFormat::Format(p, {"a"}), std::out_of_range) << p;
  const std::vector<std::string> malformed = {"{x}", "{}", "{-1}", "{0:00}", "{ 0}", "{0", "a}b", "{0}}"};
  for (const std::string& p : malformed) EXPECT_THROW(TextFormat::Format(p, {"a"}), std::invalid_argument) << p;
  EXPECT_THROW(TextFormat::Format("{0}", {}), std::out_of_range);
}

TEST(TextFormatTest, PadNumberZeroPadsLikeACounter) {
  struct Case {
    int64_t value;
    int digits;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {5, 6, "000005"},
      {-5, 6, "-000005"},
      {1234, 4, "1234"},
      {1234567, 6, "1234567"},
      {-1234567, 4, "-1234567"},
      {0, 4, "0000"},
      {0, 0, "0"},
      {42, -3, "42"},
      {std::numeric_limits<int64_t>::min(), 1, "-9223372036854775808"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextFormat::PadNumber(c.value, c.digits), c.expected) << c.value << " in " << c.digits;
}

TEST(TextFormatTest, FloatToTextIsTheShortestExactForm) {
  struct Case {
    float value;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {1, "1"},
      {0.5f, "0.5"},
      {0.1f, "0.1"},
      {-3.75f, "-3.75"},
      {100, "100"},
      {1.0f / 3, "0.33333334"},
      {16777216, "16777216"},
      {1e20f, "1e+20"},
      {0.0f, "0"},
      {0.7f, "0.7"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFormat::FloatToText(c.value), c.expected);

  // Whatever the value, the text reads back to the very same float.
  for (uint32_t bits = 0x00000001; bits < 0x7F800000; bits += 0x00F0F0F1) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    const std::string text = TextFormat::FloatToText(value);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
  }
}

}  // namespace
}  // namespace qd::test
