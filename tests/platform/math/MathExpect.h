/*
 * Gives the math tests readable failure output and tolerant comparisons for vectors and rotations.
 * The comparisons return an AssertionResult, for use inside EXPECT_TRUE, and their failure
 * messages print values through the PrintTo functions.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qd {
// These overloads live in the namespace of the types they print because GoogleTest finds them by
// argument-dependent lookup. In qd::test they would not be found.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
}  // namespace qd

namespace qd::test {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  // The largest gap on one axis, not the distance: being off by the full tolerance on all three
  // axes still passes.
  const float gap =
      std::max({std::abs(actual.x - expected.x), std::abs(actual.y - expected.y), std::abs(actual.z - expected.z)});
  if (gap <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
                                       << ::testing::PrintToString(expected);
}

// q and -q are the same rotation, so compare against the nearer sign.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-5f) {
  // Largest component gap to expected and to its negation. For (0, 0, 0, -1) against (0, 0, 0, 1)
  // same is 2 and flipped is 0, so they match.
  float same = 0, flipped = 0;
  const float a[] = {actual.x, actual.y, actual.z, actual.w};
  const float e[] = {expected.x, expected.y, expected.z, expected.w};
  for (int i = 0; i < 4; ++i) {
    same = std::max(same, std::abs(a[i] - e[i]));
    flipped = std::max(flipped, std::abs(a[i] + e[i]));
  }
  // The sign is chosen once for the whole quaternion. Choosing it per component would accept mixed
  // signs, which are a different rotation.
  if (std::min(same, flipped) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not the rotation "
                                       << ::testing::PrintToString(expected);
}

}  // namespace qd::test
