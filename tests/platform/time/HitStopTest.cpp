/*
 * Drives the time freeze and camera shake of a hit through a small world of 1/60 s frames and
 * checks the time scale and camera offset they leave. The fixture puts a HitStop on one object and
 * a Camera with a CameraShake on another, and gives the services a preference store in a temporary
 * folder. The freeze writes the world's shared time scale, which other code may set too, so the
 * tests also cover whose value is kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/EngineTypes.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/graphics/CameraShake.h"
#include "platform/services/MotionPreference.h"
#include "platform/services/Services.h"
#include "platform/time/HitStop.h"

namespace qd::test {
namespace {

constexpr float kFrame = 1.0f / 60;

class HitFeedbackTest : public ::testing::Test {
 protected:
  HitFeedbackTest() : prefs(folder.path / "prefs.json") {
    RegisterEngineTypes();
    services.prefs = &prefs;
    stop = world.CreateObject("Combat")->AddComponent<HitStop>();
    Object* eye = world.CreateObject("MainCamera");
    camera = eye->AddComponent<Camera>();
    shake = eye->AddComponent<CameraShake>();
    world.Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  // Members are built in declaration order: the folder has to exist before prefs takes its path,
  // and world comes before the services that are built on it.
  TempFolder folder;
  World world;
  PrefsStore prefs;
  Services services{world};
  HitStop* stop = nullptr;
  Camera* camera = nullptr;
  CameraShake* shake = nullptr;
};

// The freeze lasts its real time, then the scale from before comes back; whoever sets the scale
// meanwhile (a pause, a game over, a tutorial) keeps theirs.
TEST_F(HitFeedbackTest, HitStopHoldsThenGivesBackTheScaleUnlessSomeoneElseSetIt) {
  struct Case {
    std::string name;
    float before;
    std::function<void(World&)> meanwhile;
    float after;
  };
  const std::vector<Case> cases{
      {"plain", 1, [](World&) {}, 1},
      {"slow motion before", 0.5f, [](World&) {}, 0.5f},
      {"paused meanwhile", 1, [](World& w) { w.time.timeScale = 0; }, 0},
      {"tutorial freeze meanwhile", 1, [](World& w) { w.time.timeScale = 0.1f; }, 0.1f},
  };
  // The cases share one HitStop, so a hold must be over before the next case sets its scale. A
  // hold of 0.1 s is 6 frames, and 2 + 6 frames run past it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.time.timeScale = c.before;
    stop->Trigger(0.1f);
    EXPECT_FLOAT_EQ(world.time.timeScale, stop->heldScale);
    Frames(2);
    EXPECT_FLOAT_EQ(world.time.timeScale, stop->heldScale);
    c.meanwhile(world);
    Frames(6);  // 0.1 s of real time has passed
    EXPECT_FLOAT_EQ(world.time.timeScale, c.after);
    EXPECT_FALSE(stop->IsHolding());
  }
}

TEST_F(HitFeedbackTest, HitStopLeavesAStoppedGameStopped) {
  world.time.timeScale = 0;
  // A hold started here would have to write its own scale over the 0, so the trigger is ignored.
  stop->Trigger(0.1f);
  EXPECT_FALSE(stop->IsHolding());
  Frames(10);
  EXPECT_EQ(world.time.timeScale, 0);
}

TEST_F(HitFeedbackTest, ShakeMovesTheEyeNotTheTransformAndDiesAway) {
  const Vector3 placed{0, 11, -8};
  camera->GetTransform().SetPosition(placed);
  shake->Shake(0.8f);
  // The peak over ten frames is checked, so the test does not depend on the offset in one
  // particular frame.
  float largest = 0;
  for (int i = 0; i < 10; ++i) {
    world.Frame(kFrame);
    largest = std::max(largest, camera->shakeOffset.Magnitude());
  }
  EXPECT_GT(largest, 0.02f);
  EXPECT_LE(largest, shake->maxOffset + 1e-5f);
  EXPECT_EQ(camera->GetTransform().GetPosition().y, placed.y);
  // 0.8 / 2.2 is about 0.36 s, or 22 frames. With the ten above, 40 have run, so the offset can be
  // compared with exact zero.
  Frames(30);  // trauma 0.8 decays at 2.2 a second
  EXPECT_EQ(camera->shakeOffset.SqrMagnitude(), 0);
  EXPECT_EQ(camera->EyePosition().z, placed.z);
}

TEST_F(HitFeedbackTest, ReducedMotionKeepsTimeAndCameraStill) {
  // Set after both components exist, so the preference has to take effect without making them
  // again.
  prefs.SetInt(MotionPreference::key, 1);
  stop->Trigger(0.1f);
  shake->Shake(1);
  world.Frame(kFrame);
  EXPECT_EQ(world.time.timeScale, 1);
  EXPECT_EQ(camera->shakeOffset.SqrMagnitude(), 0);
}

}  // namespace
}  // namespace qd::test
