#include <gtest/gtest.h>

#include <cmath>

#include "common/Recorder.h"
#include "platform/core/World.h"
#include "world/Floater.h"
#include "world/LevelObjectTestWorld.h"

namespace qd::test {
namespace {

// Two floaters side by side bob out of step, each with the phase and speed it drew before its
// first tick, about their parent's origin.
TEST(Floater, BobsAboutTheParentsOriginWithItsOwnPhaseAndSpeed) {
  RegisterLevelObjectTypes();
  World world;
  world.random.Seed(21);
  Random expected = world.random;
  Floater* floaters[2];
  for (int i = 0; i < 2; ++i) {
    Object* base = world.CreateObject("Base" + std::to_string(i));
    base->GetTransform().SetPosition({static_cast<float>(i) * 2, 1, 0});
    Object* bobbing = world.CreateObject("Bob", nullptr, &base->GetTransform());
    bobbing->GetTransform().localPosition = {3, 4, 5};
    floaters[i] = bobbing->AddComponent<Floater>();
    floaters[i]->range = 0.25f;
  }
  Step(world);
  for (Floater* floater : floaters) {
    EXPECT_EQ(floater->offset, expected.Range(0.0f, 2.0f));
    EXPECT_EQ(floater->speed, expected.Range(0.4f, 1.6f));
  }
  EXPECT_NE(floaters[0]->offset, floaters[1]->offset);
  EXPECT_NE(floaters[0]->speed, floaters[1]->speed);

  world.time.timeScale = 0.5f;  // the bob follows scaled time
  for (int frame = 0; frame < 90; ++frame) {
    Step(world);
    const float t = static_cast<float>(world.time.time);
    for (Floater* floater : floaters) {
      const Vector3 local = floater->GetTransform().localPosition;
      EXPECT_EQ(local.x, 0);
      EXPECT_EQ(local.z, 0);
      EXPECT_NEAR(local.y, 0.25f * std::sin(t * floater->speed + floater->offset), 1e-6f);
    }
  }
  EXPECT_NE(floaters[0]->GetTransform().localPosition.y, floaters[1]->GetTransform().localPosition.y);
}

}  // namespace
}  // namespace qd::test
