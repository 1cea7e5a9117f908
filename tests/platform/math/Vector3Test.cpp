/*
 * Fixes the axis convention of the three-dimensional vector and checks its geometry: normalizing,
 * angles, spherical blending, stepping, projecting and finding a perpendicular. Results that must
 * be exact, such as the axes and the end of a step, are compared with equality, the rest with Near
 * or a tolerance. Much of the weight lies on degenerate input, where a direction is missing or two
 * directions are opposite and a formula alone gives no answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/MathExpect.h"
#include "platform/math/Vector3.h"

namespace qd::test {
namespace {

// Each part of a unit vector at 45 degrees between two axes.
const float half = std::sqrt(0.5f);

TEST(Vector3Test, NormalizeDropsVectorsAtOrBelowTheLengthThreshold) {
  struct Case {
    Vector3 v;
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      {{0.00001f, 0, 0}, Vector3::Zero()},  {{0, 0, -0.00001f}, Vector3::Zero()}, {{0.00002f, 0, 0}, Vector3::Right()},
      {{0, -0.00002f, 0}, Vector3::Down()}, {{0, 3, 4}, {0, 0.6f, 0.8f}},         {Vector3::Zero(), Vector3::Zero()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(c.v.Normalized(), c.expected, 1e-6f)) << ::testing::PrintToString(c.v);
    // The in-place and the copying form must agree exactly, including on which vectors drop to
    // zero.
    Vector3 inPlace = c.v;
    inPlace.Normalize();
    EXPECT_EQ(inPlace, c.v.Normalized());
  }
}

TEST(Vector3Test, AxesAreLeftHandedWithYUp) {
  // Any two neighbours in the cycle right, up, forward give the third; swapping the operands of a
  // cross product flips its sign.
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
  EXPECT_EQ(-Vector3::Forward(), Vector3::Back());
  EXPECT_EQ(-Vector3::Right(), Vector3::Left());
  EXPECT_EQ(-Vector3::Up(), Vector3::Down());
}

TEST(Vector3Test, AngleInDegrees) {
  struct Case {
    Vector3 a, b;
    float degrees;
  };
  // The row of 0.0573 degrees guards precision. Its cosine is about 1 - 5e-7, and floats near 1
  // are some 6e-8 apart, so an arc cosine would miss by more than the tolerance. Vectors too short
  // to normalize count as having no angle.
  const std::vector<Case> cases = {
      {Vector3::Forward(), Vector3::Right(), 90},
      {Vector3::Forward(), Vector3::Back() * 3, 180},
      {Vector3::Forward() * 2, {1, 0, 1}, 45},
      {Vector3::Forward(), {0.001f, 0, 1}, 0.0572958f},  // small angles keep their digits
      {Vector3::Zero(), Vector3::Right(), 0},
      {{0.00001f, 0, 0}, Vector3::Up(), 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.degrees, 1e-4f)
        << ::testing::PrintToString(c.a) << ::testing::PrintToString(c.b);
}

TEST(Vector3Test, SlerpBlendsLengthsAndTurnsDirection) {
  struct Case {
    const char* name;
    Vector3 a, b;
    float t;
    Vector3 expected;
  };
  const float third = 5.0f / 3.0f;  // length 1 blended a third of the way to 3
  // Length and direction are blended separately. Halfway from forward * 2 to right * 4 the length
  // is 3 and the direction 45 degrees, where a straight lerp would give {2, 0, 1}. Opposite
  // directions have no single plane to turn in, so the last two rows fix the axis.
  const std::vector<Case> cases = {
      {"right angle halfway gives 45 degrees", Vector3::Forward() * 2, Vector3::Right() * 4, 0.5f,
       Vector3{half, 0, half} * 3},
      {"a third of 90 degrees is 30", Vector3::Forward(), Vector3::Right() * 3, 1.0f / 3,
       Vector3{0.5f, 0, std::sqrt(0.75f)} * third},
      {"t below 0 clamps to a", Vector3::Forward() * 2, Vector3::Right() * 4, -1, Vector3::Forward() * 2},
      {"t above 1 clamps to b", Vector3::Forward() * 2, Vector3::Right() * 4, 2, Vector3::Right() * 4},
      {"same direction only blends the length", Vector3::Up(), Vector3::Up() * 3, 0.5f, Vector3::Up() * 2},
      {"zero a falls back to lerp", Vector3::Zero(), Vector3::Right() * 2, 0.25f, Vector3::Right() * 0.5f},
      {"zero b falls back to lerp", Vector3::Up() * 4, Vector3::Zero(), 0.75f, Vector3::Up()},
      {"opposite directions turn about up", Vector3::Forward(), Vector3::Back() * 3, 0.5f, Vector3::Right() * 2},
      {"opposite vertical directions turn about right", Vector3::Up(), Vector3::Down(), 0.5f, Vector3::Forward()},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(Vector3::Slerp(c.a, c.b, c.t), c.expected)) << c.name;
}

TEST(Vector3Test, SlerpHalfwayBisectsAnyAngle) {
  const Vector3 a{1, 2, 3}, b{-2, 0.5f, 1};
  const Vector3 mid = Vector3::Slerp(a, b, 0.5f);
  EXPECT_NEAR(Vector3::Angle(a, mid), Vector3::Angle(a, b) / 2, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(mid, b), Vector3::Angle(a, b) / 2, 1e-3f);
  EXPECT_NEAR(mid.Magnitude(), (a.Magnitude() + b.Magnitude()) / 2, 1e-5f);
  // The cross product is normal to the plane of a and b, so a zero dot product means that mid does
  // not leave it.
  EXPECT_NEAR(Vector3::Dot(Vector3::Cross(a, b), mid), 0, 1e-5f);  // stays in the plane of a and b
}

TEST(Vector3Test, MoveTowardsStopsAtTarget) {
  const Vector3 target{10, 0, 0};
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 3), (Vector3{3, 0, 0}));
  // A step as long as the distance, or longer, must land on the target exactly, hence equality and
  // no tolerance.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 10), target);
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 50), target);
}

TEST(Vector3Test, ProjectOnPlaneRemovesTheNormalPart) {
  // The normal need not have length 1: dividing by its squared length cancels the factor 2. A zero
  // normal describes no plane and leaves the vector as it is.
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up() * 2), {1, 0, 3}));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 1, 0}, {1, 1, 0}), Vector3::Zero()));
  EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Zero()), (Vector3{1, 2, 3}));
}

TEST(Vector3Test, PerpendicularIsAUnitVectorAtRightAngles) {
  const std::vector<Vector3> vs = {Vector3::Forward(), Vector3::Up(), Vector3::Down() * 5,
                                   {1, 2, 3},          {0.1f, 1, 0},  {0, 0.9f, 0.44f}};
  for (const Vector3& v : vs) {
    const Vector3 p = Vector3::Perpendicular(v);
    EXPECT_NEAR(p.Magnitude(), 1, 1e-6f) << ::testing::PrintToString(v);
    EXPECT_NEAR(Vector3::Dot(p, v.Normalized()), 0, 1e-6f) << ::testing::PrintToString(v);
  }
  // A horizontal direction gets up as its perpendicular. Up itself cannot serve for a vertical
  // one, which gets right.
  EXPECT_EQ(Vector3::Perpendicular(Vector3::Back()), Vector3::Up());
  EXPECT_EQ(Vector3::Perpendicular(Vector3::Up()), Vector3::Right());
}

}  // namespace
}  // namespace qd::test
