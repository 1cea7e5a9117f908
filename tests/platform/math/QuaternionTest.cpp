/*
 * Pins down the conventions of the quaternion type by turning known vectors and comparing the
 * results within small tolerances. Most tests fill a table of inputs with hand-worked answers and
 * run it through one loop, streaming the case into the message so that a failure can be told
 * apart. Vectors are compared with Near and rotations with SameRotation, while angles read back as
 * numbers need the circular distance of CircleGap. The later tests lean on Euler and AngleAxis for
 * their expected values, so a failure in the first tests should be looked at before the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/MathExpect.h"
#include "platform/math/Quaternion.h"

namespace qd::test {
namespace {

using Q = Quaternion;
using V = Vector3;

// The three "before" cases fix the order of the turns, because the reverse order would give
// another answer. For Euler(90, 90, 0), pitching first takes forward to down and the yaw leaves
// down alone; yawing first would give right, which a pitch about right then leaves alone.
TEST(QuaternionTest, TurnsFollowTheLeftHandedAxesAndTheZXYOrder) {
  struct Case {
    const char* name;
    Q rotation;
    V input, expected;
  };
  const std::vector<Case> cases = {
      {"yaw 90 turns forward to right", Q::Euler(0, 90, 0), V::Forward(), V::Right()},
      {"yaw by angle-axis agrees", Q::AngleAxis(90, V::Up()), V::Forward(), V::Right()},
      {"pitch 90 turns forward down", Q::Euler(90, 0, 0), V::Forward(), V::Down()},
      {"roll 90 turns right up", Q::Euler(0, 0, 90), V::Right(), V::Up()},
      {"x before y", Q::Euler(90, 90, 0), V::Forward(), V::Down()},
      {"z before y", Q::Euler(0, 90, 90), V::Up(), V::Forward()},
      {"z before x", Q::Euler(90, 0, 90), V::Up(), V::Left()},
      {"identity", Q::Identity(), V{1, 2, 3}, V{1, 2, 3}},
      {"a half turn about up", Q::Euler(0, 180, 0), V{1, 2, 3}, V{-1, 2, -3}},
  };
  // The sine and cosine of 90 degrees in radians are not exact in floating point, hence a
  // tolerance instead of equality.
  for (const Case& c : cases) EXPECT_TRUE(Near(c.rotation * c.input, c.expected, 1e-6f)) << c.name;
}

TEST(QuaternionTest, ProductAppliesTheRightFactorFirst) {
  const Q yaw = Q::AngleAxis(90, V::Up());
  const Q pitch = Q::AngleAxis(90, V::Right());
  // Pitch acts first and takes forward to down, which lies on the yaw axis and so stays put. With
  // the factors swapped, yaw takes forward to right, which lies on the pitch axis.
  EXPECT_TRUE(Near((yaw * pitch) * V::Forward(), V::Down(), 1e-6f));
  EXPECT_TRUE(Near((pitch * yaw) * V::Forward(), V::Right(), 1e-6f));
  const Q q = Q::Euler(10, 20, 30);
  // The inverse is tried both inside a product and as a second turn of an already turned vector,
  // so composing and applying have to agree.
  EXPECT_TRUE(Near((q * q.Inverse()) * V{1, 2, 3}, V{1, 2, 3}));
  EXPECT_TRUE(Near(q.Inverse() * (q * V{1, 2, 3}), V{1, 2, 3}));
}

// Reading the product from the right gives the order in which the turns act: roll about forward,
// then pitch about right, then yaw about up. The angles include negative ones, one beyond 180 and
// a pitch of 89, close to gimbal lock.
TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
  const std::vector<V> angles = {{10, 20, 30}, {-45, 170, 5}, {89, -90, 270}, {300, 45, -60}};
  for (const V& e : angles)
    EXPECT_TRUE(SameRotation(
        Q::Euler(e), Q::AngleAxis(e.y, V::Up()) * Q::AngleAxis(e.x, V::Right()) * Q::AngleAxis(e.z, V::Forward())))
        << ::testing::PrintToString(e);
}

// Angles on the circle: 359.9999 and 0 are neighbours.
float CircleGap(float a, float b) {
  // The remainder takes out full turns first: 370 against 10 differ by 360, which becomes 0.
  const float gap = std::fmod(std::abs(a - b), 360.0f);
  // The shorter way round is at most 180. For 359.9999 and 0 the gap is 359.9999, so the result is
  // about 0.0001.
  return std::min(gap, 360.0f - gap);
}

// Negative inputs come back with 360 added, so -30 reads as 330. In the gimbal lock rows the two
// remaining angles merge into y: for x = 90 it is 30 - 40 = -10, read as 350, and for x = -90 it
// is 30 + 40 = 70.
TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    V input, expected;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{10, 370, -5}, {10, 10, 355}},
      {{80, 200, 300}, {80, 200, 300}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      {{180, 0, 0}, {0, 180, 180}},  // the same rotation with x kept within +-90
      // Gimbal lock: only y - z (x = 90) or y + z (x = -90) is defined, and z reads back as 0.
      {{90, 30, 40}, {90, 350, 0}},
      {{-90, 30, 40}, {270, 70, 0}},
      {{90, 0, 0}, {90, 0, 0}},
  };
  for (const Case& c : cases) {
    const V read = Q::Euler(c.input).EulerAngles();
    // A plain difference would fail when rounding makes an expected 0 read back as a hair under
    // 360.
    EXPECT_LT(CircleGap(read.x, c.expected.x), 1e-3f)
        << ::testing::PrintToString(c.input) << " -> " << ::testing::PrintToString(read);
    EXPECT_LT(CircleGap(read.y, c.expected.y), 1e-3f)
        << ::testing::PrintToString(c.input) << " -> " << ::testing::PrintToString(read);
    EXPECT_LT(CircleGap(read.z, c.expected.z), 1e-3f)
        << ::testing::PrintToString(c.input) << " -> " << ::testing::PrintToString(read);
  }
}

// The x values crowd around +-90, where gimbal lock sets in, and also go past it with 135 and 270.
// The rotations are compared, not the angles, since several triples describe one rotation: {180,
// 0, 0} reads back as {0, 180, 180}.
TEST(QuaternionTest, EulerAnglesRoundTripEveryRotation) {
  const float xs[] = {-90, -89.9999f, -89.99f, -60, -1, 0, 0.001f, 45, 89.99f, 89.9999f, 90, 135, 270};
  const float others[] = {-170, -90, -33.3f, 0, 12.5f, 90, 179.999f, 180, 359.9f};
  for (float x : xs)
    for (float y : others)
      for (float z : others) {
        const Q q = Q::Euler(x, y, z);
        const V read = q.EulerAngles();
        for (float a : {read.x, read.y, read.z}) {
          // The range is half open. Adding 360 to a tiny negative angle such as -1e-6 rounds to
          // exactly 360 in a float, so wrapping alone does not keep the upper limit.
          EXPECT_GE(a, 0);
          EXPECT_LT(a, 360);
        }
        // ASSERT ends the test at the first bad triple; the loops try 13 * 9 * 9 = 1053 of them.
        ASSERT_TRUE(SameRotation(Q::Euler(read), q, 2e-5f))
            << x << " " << y << " " << z << " -> " << ::testing::PrintToString(read);
      }
}

// Forward is met exactly and up only as closely as a right angle to forward allows. With forward
// along z, the up {0, 1, 1} loses its z part and becomes plain up. When up is parallel to forward
// or zero it gives no roll, and the last rows fix what is chosen then.
TEST(QuaternionTest, LookRotationFacesForwardAndKeepsUpNear) {
  struct Case {
    const char* name;
    V forward, up;
    V expectedForward, expectedUp;
  };
  const std::vector<Case> cases = {
      {"plain forward", V::Forward(), V::Up(), V::Forward(), V::Up()},
      {"to the right", V::Right() * 5, V::Up(), V::Right(), V::Up()},
      {"rolled onto its side", V::Forward(), V::Right(), V::Forward(), V::Right()},
      {"slanted up is straightened", V::Forward(), {0, 1, 1}, V::Forward(), V::Up()},
      {"looking down a slope",
       {0, -1, 1},
       V::Up(),
       {0, -std::sqrt(0.5f), std::sqrt(0.5f)},
       {0, std::sqrt(0.5f), std::sqrt(0.5f)}},
      {"backwards", V::Back(), V::Up(), V::Back(), V::Up()},
      {"straight up along up", V::Up(), V::Up(), V::Up(), V::Back()},
      {"straight down along up", V::Down() * 2, V::Up(), V::Down(), V::Forward()},
      {"zero up acts as parallel", V::Right(), V::Zero(), V::Right(), V::Up()},
  };
  for (const Case& c : cases) {
    const Q q = Q::LookRotation(c.forward, c.up);
    // The dot product of q with itself is its squared length, so this asks for a unit quaternion
    // even from inputs such as {0, -1, 1} that are not unit vectors.
    EXPECT_NEAR(std::sqrt(Q::Dot(q, q)), 1, 1e-6f) << c.name;
    // Where two axes at right angles end up settles the whole rotation, so right needs no check of
    // its own.
    EXPECT_TRUE(Near(q * V::Forward(), c.expectedForward)) << c.name;
    EXPECT_TRUE(Near(q * V::Up(), c.expectedUp)) << c.name;
  }
  // A zero forward names no direction to face, and the answer is no turn at all.
  EXPECT_TRUE(SameRotation(Q::LookRotation(V::Zero()), Q::Identity()));
}

TEST(QuaternionTest, SlerpTakesTheShorterArc) {
  const Q yaw90 = Q::Euler(0, 90, 0);
  // Negating all four components leaves the rotation the same but makes the dot product with
  // identity negative. Blending without regard to that sign would go the long way round, through
  // yaw -135 at halfway instead of 45.
  const Q flipped{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};
  struct Case {
    const char* name;
    Q actual, expected;
  };
  // The nearly equal ends matter because the usual slerp formula divides by the sine of the angle
  // between them, which is close to 0 there. Lerp is compared at 0.5 because by symmetry it meets
  // Slerp at the midpoint, while at a quarter the two would differ.
  const std::vector<Case> cases = {
      {"halfway", Q::Slerp(Q::Identity(), yaw90, 0.5f), Q::Euler(0, 45, 0)},
      {"a quarter", Q::Slerp(Q::Identity(), yaw90, 0.25f), Q::Euler(0, 22.5f, 0)},
      {"the negated end is the same rotation", Q::Slerp(Q::Identity(), flipped, 0.5f), Q::Euler(0, 45, 0)},
      {"t clamps above", Q::Slerp(Q::Identity(), yaw90, 3), yaw90},
      {"t clamps below", Q::Slerp(Q::Identity(), yaw90, -1), Q::Identity()},
      {"unclamped runs on", Q::SlerpUnclamped(Q::Identity(), yaw90, 2), Q::Euler(0, 180, 0)},
      {"nearly equal ends", Q::Slerp(Q::Euler(0, 10, 0), Q::Euler(0, 10.01f, 0), 0.5f), Q::Euler(0, 10.005f, 0)},
      {"between two tilts", Q::Slerp(Q::Euler(0, 0, 30), Q::Euler(0, 0, 170), 0.5f), Q::Euler(0, 0, 100)},
      {"lerp halfway agrees", Q::Lerp(Q::Identity(), flipped, 0.5f), Q::Euler(0, 45, 0)},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameRotation(c.actual, c.expected)) << c.name;
}

TEST(QuaternionTest, AngleAndRotateTowards) {
  const Q yaw90 = Q::Euler(0, 90, 0);
  EXPECT_NEAR(Q::Angle(Q::Identity(), yaw90), 90, 1e-4f);
  // The negated quaternion is the same rotation, so the angle stays 90 and does not become 270.
  EXPECT_NEAR(Q::Angle(Q::Identity(), Q{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w}), 90, 1e-4f);
  // The cosine of half this angle differs from 1 by about 4e-9, which a float cannot hold. An
  // angle taken from the arc cosine of a float dot product would come out as 0 here.
  EXPECT_NEAR(Q::Angle(Q::Identity(), Q::Euler(0.01f, 0, 0)), 0.01f, 1e-5f);
  EXPECT_NEAR(Q::Angle(Q::Euler(10, 20, 30), Q::Euler(10, 20, 30)), 0, 1e-3f);
  // The third argument is the largest turn in degrees: 30 of the 90 are taken here, while 200 in
  // the next check stops at the target and does not overshoot.
  EXPECT_TRUE(SameRotation(Q::RotateTowards(Q::Identity(), yaw90, 30), Q::Euler(0, 30, 0)));
  EXPECT_TRUE(SameRotation(Q::RotateTowards(Q::Identity(), yaw90, 200), yaw90));
}

TEST(QuaternionTest, FromToRotationTakesOneDirectionToTheOther) {
  struct Case {
    V from, to;
  };
  // Opposite directions are the hard rows: their cross product is zero and gives no axis, although
  // a half turn is needed. Equal directions also have a zero cross product but need no turn.
  const std::vector<Case> cases = {
      {V::Forward(), V::Right()}, {V::Up() * 3, V::Forward()}, {{1, 2, 3}, {-2, 0.5f, 1}}, {V::Forward(), V::Back()},
      {V::Up(), V::Down() * 2},   {{1, 1, 1}, {-1, -1, -1}},   {V::Right(), V::Right()},
  };
  for (const Case& c : cases) {
    const Q q = Q::FromToRotation(c.from, c.to);
    // A rotation keeps lengths, so both sides are normalized; Up * 3 could never be turned into a
    // vector of length 1.
    EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()))
        << ::testing::PrintToString(c.from) << ::testing::PrintToString(c.to);
  }
  // A half turn picks its axis the way Perpendicular does: horizontal directions turn about up.
  EXPECT_TRUE(Near(Q::FromToRotation(V::Forward(), V::Back()) * V::Up(), V::Up()));
  // A zero vector has no direction to turn from, so the result is the identity.
  EXPECT_TRUE(SameRotation(Q::FromToRotation(V::Zero(), V::Right()), Q::Identity()));
}

}  // namespace
}  // namespace qd::test
