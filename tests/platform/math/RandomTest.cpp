/*
 * Checks a seeded generator from three sides: equal seeds replay equal draws, raw bits map to
 * fixed values, and the results keep to their bounds and spread evenly. Each test seeds its own
 * generator, so even the statistical checks give the same outcome on each run. The float mapping
 * is also called directly with chosen bits, which reaches extremes that random draws would hardly
 * ever hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/math/Random.h"

namespace qd::test {
namespace {

constexpr int32_t maxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t minInt = std::numeric_limits<int32_t>::min();

TEST(RandomTest, ASeedGivesTheSameDrawsEveryTime) {
  // Different kinds of draw are interleaved, so the replay also depends on each kind using up the
  // same number of raw outputs each time.
  auto draws = [](Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(random.Range(-10, 10)));
      out.push_back(random.Range(-2.5f, 7.0f));
      out.push_back(random.Value());
      out.push_back(random.InsideUnitSphere().z);
    }
    return out;
  };
  Random a(7), b(7), other(8);
  const std::vector<float> first = draws(a);
  EXPECT_EQ(first, draws(b));
  EXPECT_NE(first, draws(other));
  // By now this generator has drawn 50 rounds, so seeding must reset its whole state and not just
  // mix in the number.
  a.Seed(7);
  EXPECT_EQ(first, draws(a));
}

// Seeded runs replay only while the bits and their mapping stay put; worked by hand from
// std::mt19937's first output for seed 1, 1791095845.
TEST(RandomTest, DrawsForSeedOneAreFixed) {
  Random random(1);
  EXPECT_EQ(random.NextBits(), 1791095845u);
  // Seeding again before each check makes that check consume the first output.
  random.Seed(1);
  EXPECT_EQ(random.Range(0, 100), 45);
  random.Seed(1);
  // The remainder is 1845, so the draw is 845.
  EXPECT_EQ(random.Range(-1000, 1000), 1791095845 % 2000 - 1000);
  random.Seed(1);
  // The shift keeps the top 24 bits, 6996468, and dividing by 2^24 - 1 gives about 0.417. That
  // divisor lets a pattern of all ones reach exactly 1.
  EXPECT_EQ(random.Value(), static_cast<float>(1791095845u >> 8) / 16777215.0f);
}

TEST(RandomTest, IntRangeStaysBelowItsUpperBound) {
  struct Case {
    int32_t min, max;
    bool seesEveryValue;
  };
  // The widest row spans 2^32 - 1 values, more than an int32_t can hold, so a signed max - min
  // would overflow.
  const std::vector<Case> cases = {
      {0, 1, true},
      {0, 2, true},
      {-3, 3, true},
      {5, 6, true},
      {maxInt - 2, maxInt, true},
      {minInt, minInt + 2, true},
      {minInt, maxInt, false},
      {-1000000, 1000000, false},
  };
  Random random(42);
  for (const Case& c : cases) {
    std::set<int32_t> seen;
    // The rows that must see every value have at most six, so 20000 draws missing one means it is
    // practically out of reach.
    for (int i = 0; i < 20000; ++i) {
      const int32_t v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      if (c.seesEveryValue) seen.insert(v);
    }
    if (c.seesEveryValue) {
      EXPECT_EQ(static_cast<int64_t>(seen.size()), int64_t{c.max} - c.min) << c.min << ".." << c.max;
    }
  }
  // An empty or reversed range returns its first bound, although an upper bound is otherwise
  // excluded.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, -3), 5);
}

TEST(RandomTest, IntRangeHasNoModuloBias) {
  // A span of 3 * 2^30: taking 32 bits modulo it would hit its first third twice as often.
  Random random(3);
  const int32_t min = minInt, max = 1073741824;  // minInt + 3 * 2^30
  int lowThird = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i)
    if (random.Range(min, max) < minInt + (1 << 30)) ++lowThird;
  // A plain modulo would fold the last quarter of the 32-bit values onto the first third and raise
  // its share to 2/4. The tolerance of 0.02 tells 0.5 from 1/3 clearly, yet is several times the
  // chance spread of about 0.003.
  EXPECT_NEAR(lowThird / double(draws), 1.0 / 3, 0.02);
}

TEST(RandomTest, FloatMappingReachesBothBounds) {
  struct Case {
    uint32_t bits;
    float min, max, expected;
  };
  const float big = std::numeric_limits<float>::max();
  const std::vector<Case> cases = {
      {0, 0, 1, 0},
      {0xFFFFFFFFu, 0, 1, 1},
      {0x000000FFu, 0, 1, 0},  // only the top 24 bits count
      {0x80000000u, 0, 1, 8388608 / 16777215.0f},
      {0, 2, 5, 2},
      {0xFFFFFFFFu, 2, 5, 5},
      {0xFFFFFFFFu, -0.3f, 0.7f, 0.7f},
      {0, -0.3f, 0.7f, -0.3f},
      {0xFFFFFFFFu, 5, 2, 2},  // reversed bounds still land on them
      {0, 5, 2, 5},
      {0xFFFFFFFFu, -big, big, big},  // no overflow of max - min
      {0, -big, big, -big},
      {0x12345678u, 3, 3, 3},
  };
  // The comparison is exact because the bounds must be hit precisely, not just approached by
  // rounding.
  for (const Case& c : cases) EXPECT_EQ(Random::RangeFromBits(c.bits, c.min, c.max), c.expected) << std::hex << c.bits;
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
}

TEST(RandomTest, FloatDrawsStayWithinTheirBounds) {
  Random random(11);
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Range(-0.3f, 0.7f);
    ASSERT_GE(v, -0.3f);
    // Unlike the integer range, the upper bound is allowed here, but rounding must not carry a
    // draw past it.
    ASSERT_LE(v, 0.7f);
    const float u = random.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

TEST(RandomTest, PointsInAndOnTheUnitShapes) {
  Random random(5);
  float farthestInCircle = 0, farthestInSphere = 0;
  for (int i = 0; i < 2000; ++i) {
    const float circle = random.InsideUnitCircle().Magnitude();
    const float sphere = random.InsideUnitSphere().Magnitude();
    ASSERT_LE(circle, 1.0f);
    ASSERT_LE(sphere, 1.0f);
    ASSERT_NEAR(random.OnUnitSphere().Magnitude(), 1.0f, 1e-6f);
    // With an even spread about 2% of circle points lie beyond 0.99, since 1 - 0.99² = 0.0199, or
    // some 40 of the 2000. Points bunched at the centre would fall short.
    farthestInCircle = std::max(farthestInCircle, circle);
    farthestInSphere = std::max(farthestInSphere, sphere);
  }
  // The points fill the shapes out to their rims.
  EXPECT_GT(farthestInCircle, 0.99f);
  EXPECT_GT(farthestInSphere, 0.98f);
}

}  // namespace
}  // namespace qd::test
