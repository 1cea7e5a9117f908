/*
 * Checks the text helpers against exact strings: numbered items, zero padding, the shortest form
 * of a float, strict number parsing and the escaping of control characters. The float tests work
 * in both directions, first with fixed texts, then by reading the text back and, where the
 * standard library allows it, by comparing with std::to_chars. Rejected input is tested as closely
 * as good input, including which exception is thrown and that a failed parse leaves its output
 * alone.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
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

// Doubled braces stand for a literal brace, so "{{0}}" yields "{0}" and is not replaced. Items may
// repeat and come in any order, and "{10}" needs eleven arguments to show that an index may have
// two digits.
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
  // These items are well formed but name no argument. The long one does not fit in 64 bits and
  // must not wrap round to a valid index.
  const std::vector<std::string> outOfRange = {"{1}", "x{2}y", "{99999999999999999999999}"};
  for (const std::string& p : outOfRange) EXPECT_THROW(TextFormat::Format(p, {"a"}), std::out_of_range) << p;
  // These break the syntax: a sign, a space or a format suffix is refused, and so is a brace
  // without its partner.
  const std::vector<std::string> malformed = {"{x}", "{}", "{-1}", "{0:00}", "{ 0}", "{0", "a}b", "{0}}"};
  for (const std::string& p : malformed) EXPECT_THROW(TextFormat::Format(p, {"a"}), std::invalid_argument) << p;
  EXPECT_THROW(TextFormat::Format("{0}", {}), std::out_of_range);
}

// The digit count is a minimum and does not include the sign, so -5 in 6 takes seven characters.
// Longer numbers are never cut, and a count of zero or less adds nothing. The smallest int64_t has
// no positive counterpart in its type, so a plain negation would overflow.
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
  // The shorter of plain and scientific notation wins, and plain wins a tie: 0.001 and 1e-03 both
  // take five characters, while 0.0001 takes six against the five of 1e-04.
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
      {-0.0f, "-0"},
      {1e6f, "1e+06"},              // shorter than 1000000
      {123456792.0f, "123456792"},  // plain whole numbers show the float's every digit
      {1e10f, "1e+10"},
      {3.4028235e38f, "3.4028235e+38"},   // the largest float
      {1.1754944e-38f, "1.1754944e-38"},  // the smallest normal one
      {1e-45f, "1e-45"},                  // the smallest of all
      {0.001f, "0.001"},
      {1e-5f, "1e-05"},
      {0.0001f, "1e-04"},                  // one shorter than 0.0001
      {0.000244140625f, "0.00024414062"},  // a tie between two shortest: the even one
      {4194304.5f, "4194304.5"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFormat::FloatToText(c.value), c.expected);

  // Whatever the value, the text reads back to the very same float.
  for (uint32_t bits = 0x00000001; bits < 0x7F800000; bits += 0x00F0F0F1) {
    float value;
    // Copying the bytes turns the bit pattern into a float without breaking the aliasing rules.
    // The loop ends below 0x7F800000, the pattern of infinity, so the values are positive and
    // finite, subnormals included.
    std::memcpy(&value, &bits, sizeof value);
    const std::string text = TextFormat::FloatToText(value);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
  }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has floating-point to_chars, the texts are exactly its own: on
// both sides of every power of two (where a float's rounding interval is lopsided) and on a
// seeded spread of other floats.
TEST(TextFormatTest, FloatToTextWritesWhatToCharsWrites) {
  std::vector<uint32_t> patterns;
  // Exponent 255 is left out because it holds the infinities and NaNs.
  for (uint32_t exponent = 0; exponent < 255; ++exponent)
    for (const uint32_t mantissa : {0u, 1u, 2u, 0x7FFFFFu, 0x7FFFFEu, 0x400000u})
      patterns.push_back(exponent << 23 | mantissa);
  uint64_t state = 20261225;
  for (int i = 0; i < 40000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Shifting by 33 leaves 31 bits, so the sign bit is clear and none of these values is
    // negative.
    patterns.push_back(static_cast<uint32_t>(state >> 33));
  }
  int mismatches = 0;
  for (const uint32_t bits : patterns) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // The spread can land on exponent 255 with a nonzero mantissa, which is a NaN.
    if (std::isnan(value)) continue;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating null, so the end of the text comes from result.ptr.
    const std::string expected(buffer, result.ptr), text = TextFormat::FloatToText(value);
    // Each mismatch is counted but just the first ten are printed, which keeps a broad failure
    // readable.
    if (text != expected && ++mismatches <= 10) ADD_FAILURE() << "bits " << bits << ": " << text << " for " << expected;
  }
  EXPECT_EQ(mismatches, 0);
}
#endif

TEST(TextFormatTest, ParseDoubleReadsWhatFromCharsReads) {
  struct Case {
    std::string text;
    bool ok;
    double value;
  };
  // The whole text must be a number: leading or trailing spaces, a plus sign and a unit suffix all
  // fail, as does 1e999, which is beyond a double.
  const std::vector<Case> cases = {
      {"0.5", true, 0.5}, {"-2", true, -2},    {"1e3", true, 1000},
      {"10", true, 10},   {".5", true, 0.5},   {"inf", true, std::numeric_limits<double>::infinity()},
      {"", false, 0},     {"+1", false, 0},    {" 1", false, 0},
      {"1 ", false, 0},   {"--1", false, 0},   {"- 1", false, 0},
      {"0x10", false, 0}, {"1e999", false, 0}, {"ten", false, 0},
      {"1.5s", false, 0},
  };
  for (const Case& c : cases) {
    // The 42 is a marker: after a failed parse it must still be there.
    double value = 42;
    EXPECT_EQ(TextFormat::ParseDouble(c.text, value), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(value, c.ok ? c.value : 42) << "'" << c.text << "'";
  }
  double value = 0;
  // NaN is unequal to itself, so it cannot be a row in the table above.
  EXPECT_TRUE(TextFormat::ParseDouble("nan", value));
  EXPECT_TRUE(std::isnan(value));
}

TEST(TextFormatTest, ShownEscapesEveryControlAndBrokenByte) {
  struct Case {
    std::string in;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"plain name", "plain name"},
      {"x\x1b[2J\x1b[31m", "x\\u001b[2J\\u001b[31m"},
      {"two\nlines\r\tend", "two\\nlines\\r\\tend"},
      {std::string("nul\0here", 8), "nul\\u0000here"},
      {"del\x7f", "del\\u007f"},
      {"c1 \xc2\x9b" "2J", "c1 \\u009b2J"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2"},
      {"bad \xff \xc3 \xed\xa0\x80", "bad \\xff \\xc3 \\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFormat::Shown(c.in), c.shown) << c.shown;
  EXPECT_EQ(TextFormat::Shown("abcdef", 3), "abc...");
  // The limit counts bytes: three would split the two-byte é, so the cut moves back to "ab".
  EXPECT_EQ(TextFormat::Shown("ab\xc3\xa9", 3), "ab...") << "cut between whole characters";
}

}  // namespace
}  // namespace qd::test
