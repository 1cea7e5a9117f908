/*
 * Pins down the number rules of MathUtil through tables of inputs and expected results: rounding
 * and clamping to int32, division, wrapping arithmetic, easing, angles and approximate equality.
 * The rows lean on the edges, such as halves, the int32 limits, infinities, NaN, negative input
 * and empty ranges. Where a table holds results instead of inputs, the calls run while the table
 * is built, and the loop only compares.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/math/MathExpect.h"
#include "platform/math/MathUtil.h"

namespace qd::test {
namespace {

constexpr int32_t maxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t minInt = std::numeric_limits<int32_t>::min();
const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

TEST(MathUtilTest, FloatToIntRoundsHalvesToEvenAndClamps) {
  struct Case {
    float value;
    int32_t round, floor, ceil;
  };
  // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2. The value 0.49999997
  // catches rounding done by adding 0.5, since that sum becomes 1 in float. Values outside int32
  // stop at its limits and NaN gives 0.
  const std::vector<Case> cases = {
      {0.5f, 0, 0, 1},
      {1.5f, 2, 1, 2},
      {2.5f, 2, 2, 3},
      {3.5f, 4, 3, 4},
      {-0.5f, 0, -1, 0},
      {-1.5f, -2, -2, -1},
      {-2.5f, -2, -3, -2},
      {0.49999997f, 0, 0, 1},
      {2.6f, 3, 2, 3},
      {-7, -7, -7, -7},
      {2147483520.0f, 2147483520, 2147483520, 2147483520},  // the largest float below 2^31
      {2147483648.0f, maxInt, maxInt, maxInt},
      {1e10f, maxInt, maxInt, maxInt},
      {-2147483648.0f, minInt, minInt, minInt},
      {-1e10f, minInt, minInt, minInt},
      {inf, maxInt, maxInt, maxInt},
      {-inf, minInt, minInt, minInt},
      {nan, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtil::RoundToInt(c.value), c.round) << c.value;
    EXPECT_EQ(MathUtil::FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(MathUtil::CeilToInt(c.value), c.ceil) << c.value;
  }
}

TEST(MathUtilTest, ToInt32ClampedTruncatesWithinRange) {
  struct Case {
    double value;
    int32_t expected;
  };
  // Truncation drops the fraction toward zero, so -1.9 gives -1 where floor would give -2.
  // 2147483647.9 fits once its fraction is gone, while 3e9 has to be clamped.
  const std::vector<Case> cases = {
      {-1.9, -1},     {1.9, 1},          {2147483647.9, maxInt}, {3e9, maxInt}, {-2147483648.5, minInt},
      {-3e9, minInt}, {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MathUtil::ToInt32Clamped(c.value), c.expected) << c.value;
}

TEST(MathUtilTest, DivTruncRoundsTowardZero) {
  struct Case {
    int32_t a, b, expected;
  };
  // -7 / 2 is -3.5 and becomes -3. minInt / -1 would be 2147483648, one more than int32 holds, and
  // is expected to wrap back to minInt; the built-in division is undefined for that pair.
  const std::vector<Case> cases = {
      {-7, 2, -3},          {7, -2, -3},         {-7, -2, 3},           {7, 2, 3}, {5, -1, -5},
      {minInt, -1, minInt}, {minInt, 1, minInt}, {maxInt, -1, -maxInt}, {1, 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MathUtil::DivTrunc(c.a, c.b), c.expected) << c.a << " / " << c.b;
  EXPECT_THROW(MathUtil::DivTrunc(1, 0), std::domain_error);
}

TEST(MathUtilTest, WrappingArithmeticOverflowsLikeTwosComplement) {
  struct Case {
    int32_t actual, expected;
  };
  // Results are taken modulo 2^32: 4000000000 - 4294967296 = -294967296, and 65536 * 65536 is
  // exactly 2^32, which leaves 0.
  const std::vector<Case> cases = {
      {MathUtil::WrapAdd(maxInt, 1), minInt},
      {MathUtil::WrapAdd(minInt, -1), maxInt},
      {MathUtil::WrapAdd(2000000000, 2000000000), -294967296},
      {MathUtil::WrapSub(minInt, 1), maxInt},
      {MathUtil::WrapSub(0, minInt), minInt},
      {MathUtil::WrapMul(65536, 65536), 0},
      {MathUtil::WrapMul(46341, 46341), -2147479015},  // 46341^2 = 2147488281
      {MathUtil::WrapMul(maxInt, 2), -2},
      {MathUtil::WrapMul(-1, minInt), minInt},
      {MathUtil::WrapMul(-3, 7), -21},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(MathUtilTest, GlideClosesAShareOfTheGapEachFrame) {
  const float frame = 1.0f / 60;
  // Rate 5 at 60 frames per second closes a twelfth of the gap.
  EXPECT_FLOAT_EQ(MathUtil::Glide(0.5f, 0.25f, 5, frame), 0.5f - 0.25f / 12);
  // Exact equality on purpose: at a full share the value must land on the target, not merely near
  // it.
  EXPECT_EQ(MathUtil::Glide(0.5f, 0.25f, 60, frame), 0.25f);   // share 1: there at once
  EXPECT_EQ(MathUtil::Glide(0.5f, 0.25f, 600, frame), 0.25f);  // share clamped to 1
  EXPECT_EQ(MathUtil::Glide(0.5f, 0.25f, 0, frame), 0.5f);
  EXPECT_EQ(MathUtil::Glide(0.5f, 0.25f, -5, frame), 0.5f);  // share clamped to 0
  // Works per component with the same share of 1/12: 12 moves to 1 and -12 to -1.
  EXPECT_TRUE(Near(MathUtil::Glide(Vector3::Zero(), {12, 0, -12}, 5, frame), {1, 0, -1}));

  float value = 1;
  // Each frame leaves 11/12 of the gap, so 600 frames shrink it to about 1e-23, far below the
  // limit checked at the end.
  for (int i = 0; i < 600; ++i) {
    const float next = MathUtil::Glide(value, 0, 5, frame);
    ASSERT_LE(next, value);
    ASSERT_GE(next, 0);  // approaches, never overshoots
    value = next;
  }
  EXPECT_LT(value, 1e-6f);
}

TEST(MathUtilTest, WrappingAndAngles) {
  struct Case {
    const char* name;
    float actual, expected;
  };
  // Repeat(-10, 360) wraps up to 350. For -1e-6 adding 360 rounds to 360 itself in float, which is
  // outside the range, so 0 is expected. PingPong with length 2 repeats every 4: 3 comes back to 4
  // - 3 = 1, and -1 counts as 3. DeltaAngle takes the shorter way round, 340 - 360 = -20, with a
  // half turn given as +180. InverseLerp of an empty range gives 0 instead of dividing by zero.
  const std::vector<Case> cases = {
      {"Repeat past the length", MathUtil::Repeat(370, 360), 10},
      {"Repeat below zero", MathUtil::Repeat(-10, 360), 350},
      {"Repeat a whole multiple", MathUtil::Repeat(720, 360), 0},
      {"Repeat a hair below zero stays below the length", MathUtil::Repeat(-1e-6f, 360), 0},
      {"PingPong going out", MathUtil::PingPong(1.5f, 2), 1.5f},
      {"PingPong coming back", MathUtil::PingPong(3, 2), 1},
      {"PingPong second lap", MathUtil::PingPong(5, 2), 1},
      {"PingPong negative", MathUtil::PingPong(-1, 2), 1},
      {"DeltaAngle across zero", MathUtil::DeltaAngle(10, 350), -20},
      {"DeltaAngle the other way", MathUtil::DeltaAngle(350, 10), 20},
      {"DeltaAngle half turn is positive", MathUtil::DeltaAngle(0, -180), 180},
      {"DeltaAngle more than a turn", MathUtil::DeltaAngle(0, 540), 180},
      {"MoveTowards steps", MathUtil::MoveTowards(0, -10, 3), -3},
      {"MoveTowards stops on target", MathUtil::MoveTowards(0, 10, 20), 10},
      {"InverseLerp", MathUtil::InverseLerp(10, 20, 15), 0.5f},
      {"InverseLerp clamps", MathUtil::InverseLerp(10, 20, 30), 1},
      {"InverseLerp of an empty range", MathUtil::InverseLerp(5, 5, 7), 0},
      {"Lerp clamps", MathUtil::Lerp(2, 4, 1.5f), 4},
      {"Clamp with min above max keeps min", MathUtil::Clamp(5.0f, 3.0f, 1.0f), 3},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.name;
}

TEST(MathUtilTest, ApproximatelyScalesItsTolerance) {
  struct Case {
    float a, b;
    bool equal;
  };
  // The tolerance grows with the values: a gap of 0.5 is equal at a million, while 0.00001 is too
  // much at 1. Near zero a small fixed tolerance remains, so 0 matches 1e-7 but not 1e-5.
  const std::vector<Case> cases = {
      {1, 1 + 1e-7f, true}, {1, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false}, {0, 1e-7f, true},
      {0, 1e-5f, false},    {-3, -3, true},       {0.1f + 0.2f, 0.3f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(MathUtil::Approximately(c.a, c.b), c.equal) << c.a << " ~ " << c.b;
}

}  // namespace
}  // namespace qd::test
