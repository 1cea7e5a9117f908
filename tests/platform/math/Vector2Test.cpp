/*
 * Checks the two-dimensional vector's normalizing, clamped blending and arithmetic against values
 * worked by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/math/MathExpect.h"
#include "platform/math/Vector2.h"

namespace qd::test {
namespace {

TEST(Vector2Test, NormalizedDropsVectorsAtOrBelowTheLengthThreshold) {
  struct Case {
    Vector2 v;
    Vector2 expected;
  };
  // A length of 0.00001 still gives zero, while twice that already gives a unit vector.
  const std::vector<Case> cases = {
      {{0.00001f, 0}, {0, 0}},   {{0, -0.00001f}, {0, 0}}, {{0.00002f, 0}, {1, 0}},
      {{0, -0.00002f}, {0, -1}}, {{3, 4}, {0.6f, 0.8f}},   {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    const Vector2 n = c.v.Normalized();
    EXPECT_NEAR(n.x, c.expected.x, 1e-6f) << ::testing::PrintToString(c.v);
    EXPECT_NEAR(n.y, c.expected.y, 1e-6f) << ::testing::PrintToString(c.v);
  }
}

TEST(Vector2Test, LerpClampsTAndScalarsWorkOnBothSides) {
  const Vector2 a{1, 2}, b{5, -2};
  // A quarter of the way is 1 + 4 * 0.25 = 2 and 2 - 4 * 0.25 = 1, exact in binary.
  EXPECT_EQ(Vector2::Lerp(a, b, 0.25f), (Vector2{2, 1}));
  EXPECT_EQ(Vector2::Lerp(a, b, -3), a);
  EXPECT_EQ(Vector2::Lerp(a, b, 7), b);
  EXPECT_EQ(2.0f * a, a * 2.0f);
  // This is {2, 4} - {2.5, -1} + {-1, -2}.
  EXPECT_EQ(a * 2.0f - b / 2.0f + -a, (Vector2{-1.5f, 3}));
  EXPECT_FLOAT_EQ(Vector2::Distance(a, b), std::sqrt(32.0f));
  EXPECT_FLOAT_EQ(Vector2::Dot(a, b), 1.0f);
}

}  // namespace
}  // namespace qd::test
