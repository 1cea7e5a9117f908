/*
 * Checks a prop that shows one of its variants at random and turns itself by a random angle on its
 * first step. A copy of the seeded generator makes the same draws beside the world's own, so the
 * test knows the exact pick and turn for each seed. This ties the test to the number and order of
 * draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Recorder.h"
#include "platform/core/World.h"
#include "world/LevelObjectTestWorld.h"
#include "world/QFRandomObject.h"

namespace qd::test {
namespace {

// Exact comparison, meant for rotations that must be untouched. Computed rotations are compared by
// angle instead, since rounding would fail here.
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

TEST(RandomObject, ShowsOneVariantAndTurnsItAboutTheVerticalAxis) {
  RegisterLevelObjectTypes();
  struct Case {
    const char* name;
    int variants;
    float randomRotationY;
    Vector3 authored;  // local Euler angles in the scene [degrees]
  };
  const std::vector<Case> cases = {
      {"three variants", 3, 360, {0, 30, 0}},
      {"one variant is always the one, and still turns", 1, 360, {0, 30, 0}},
      {"no turn allowed keeps the authored rotation", 3, 0, {10, 30, 5}},
      {"a tilted prop turns about the vertical axis only", 2, 90, {20, 0, 0}},
      // Nothing to show: the prop stays as authored and draws nothing.
      {"no variants", 0, 360, {0, 30, 0}},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {3u, 4u, 5u}) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      World world;
      world.random.Seed(seed);
      // Copied after seeding and before the prop's first step, so both generators stand at the
      // same point.
      Random expected = world.random;
      Object* prop = world.CreateObject("Prop");
      const Quaternion authored = Quaternion::Euler(c.authored);
      prop->GetTransform().localRotation = authored;
      auto* random = prop->AddComponent<QFRandomObject>();
      random->randomRotationY = c.randomRotationY;
      for (int i = 0; i < c.variants; ++i) {
        Object* variant = world.CreateObject("Variant" + std::to_string(i), nullptr, &prop->GetTransform());
        // Variant 1 starts hidden and the others shown, so a correct pick has to switch objects
        // both on and off.
        variant->SetActive(i != 1);
        random->objects.push_back(variant);
      }
      Step(world);

      const Quaternion rotation = prop->GetTransform().localRotation;
      if (c.variants == 0) {
        EXPECT_TRUE(Same(rotation, authored));
        EXPECT_EQ(world.random.NextBits(), expected.NextBits()) << "no draw";
        continue;
      }
      // The pick is drawn before the turn, also when the turn range is 0. Swapping the two would
      // give other numbers and spoil the later pick as well.
      const int32_t pick = expected.Range(0, c.variants);
      const float turn = expected.Range(0.0f, c.randomRotationY);
      for (int i = 0; i < c.variants; ++i) EXPECT_EQ(random->objects[i]->IsActiveSelf(), i == pick) << i;
      if (c.randomRotationY == 0) {
        EXPECT_TRUE(Same(rotation, authored));
      } else {
        // The turn is added to the authored Y angle and the tilt stays: {20, 0, 0} with a turn of
        // 45 becomes {20, 45, 0}.
        EXPECT_LT(Quaternion::Angle(rotation, Quaternion::Euler(c.authored + Vector3{0, turn, 0})), 0.01f);
      }

      // Asked again, it picks anew and leaves the turn alone.
      random->RandomObject();
      const int32_t again = expected.Range(0, c.variants);
      for (int i = 0; i < c.variants; ++i) EXPECT_EQ(random->objects[i]->IsActiveSelf(), i == again) << i;
      EXPECT_TRUE(Same(prop->GetTransform().localRotation, rotation));
    }
  }
}

}  // namespace
}  // namespace qd::test
