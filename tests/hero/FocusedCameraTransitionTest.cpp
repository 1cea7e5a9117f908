/*
 * Checks a camera that swings between its starting pose and a focused pose during one second of
 * game time after each switch. The fixture places both poses on a circle about the origin, so
 * progress can be read as an angle from 0 to 90 degrees. Steps are frames of 1/60 second, and the
 * tests count them to land inside or just past that second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Recorder.h"
#include "hero/FocusedCameraTransition.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"

namespace qd::test {
namespace {

constexpr Vector3 startAt{0, 0, 10};
constexpr Vector3 focusAt{10, 0, 0};

// A camera 10 units ahead of the origin and a focused pose 10 units to its right, turned 90
// degrees: both poses lie on one circle about the origin.
class FocusedCameraTest : public ::testing::Test {
 protected:
  FocusedCameraTest() {
    Object* focus = world.CreateObject("Focus");
    focus->GetTransform().SetPosition(focusAt);
    focus->GetTransform().SetEulerAngles({0, 90, 0});
    Object* camera = world.CreateObject("Camera");
    // Placed before the first step, which records this position as the one to return to.
    camera->GetTransform().SetPosition(startAt);
    transition = camera->AddComponent<FocusedCameraTransition>();
    transition->FocusedCameraTransform = focus;
    Step(world);  // first-tick work stores the initial pose
  }
  Transform& Pose() const { return transition->GetTransform(); }
  // Degrees from the initial position toward the focused one, about the origin.
  float ArcDegrees() const { return std::atan2(Pose().GetPosition().x, Pose().GetPosition().z) * MathUtil::Rad2Deg; }

  World world;
  FocusedCameraTransition* transition = nullptr;
};

TEST_F(FocusedCameraTest, EasesAlongTheArcForOneSecondThenStops) {
  EXPECT_EQ(transition->initialPosition, startAt);
  Step(world, 30);
  EXPECT_EQ(Pose().GetPosition(), startAt) << "still until a switch";

  transition->SwitchCameraMode();
  EXPECT_TRUE(transition->isFocused);
  EXPECT_FLOAT_EQ(transition->timeout, 1);
  Step(world);
  // 5/60 of the 90 degrees, the distance from the origin kept.
  EXPECT_NEAR(ArcDegrees(), 7.5f, 1e-3f);
  // A straight step of the same share would land at (0.83, 0, 9.17), only 9.2 from the origin.
  EXPECT_NEAR(Pose().GetPosition().Magnitude(), 10, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(Pose().GetRotation(), Quaternion::Identity()), 7.5f, 1e-2f);

  // Each frame covers 5/60 of what is left, so 60 frames leave 90 x (55/60)^60, about 0.5 degrees.
  // The extra frames make sure the second is over.
  Step(world, 61);
  const Vector3 settled = Pose().GetPosition();
  EXPECT_GT(ArcDegrees(), 89);
  EXPECT_LT(ArcDegrees(), 90) << "the second ends before the pose is reached";
  Step(world, 30);
  EXPECT_EQ(Pose().GetPosition(), settled);
}

TEST_F(FocusedCameraTest, ASwitchWithinTheSecondRestartsItTowardTheOtherPose) {
  transition->SwitchCameraMode();
  Step(world, 50);
  const float reached = ArcDegrees();
  transition->SwitchCameraMode();
  EXPECT_FALSE(transition->isFocused);
  // 50 + 30 frames exceed one second, so time can only be left if the second switch started the
  // count anew.
  Step(world, 30);
  EXPECT_NEAR(transition->timeout, 0.5f, 1e-5f) << "a full second again";
  Step(world, 32);
  EXPECT_LT(ArcDegrees(), reached * 0.01f);
  EXPECT_LT(Quaternion::Angle(Pose().GetRotation(), Quaternion::Identity()), 1);
}

TEST_F(FocusedCameraTest, TheBattleCameraIsTheInitialPose) {
  transition->SwitchCameraMode();
  Step(world, 20);
  transition->SwitchToBattleCamera();
  EXPECT_FALSE(transition->isFocused);
  transition->SwitchToBattleCamera();
  EXPECT_FALSE(transition->isFocused) << "no flip";
  // After 20 frames the camera stands near 74 degrees. The 40 frames left of the first second
  // would still leave about 2.3, so ending below 1 takes a new second.
  Step(world, 62);
  EXPECT_LT(ArcDegrees(), 1);
}

TEST_F(FocusedCameraTest, StoppedTimeHoldsTheTransition) {
  transition->SwitchCameraMode();
  // Stops partway, with time left on the count, so a transition that ignored the time scale would
  // visibly move on.
  Step(world, 10);
  world.time.timeScale = 0;
  const Vector3 held = Pose().GetPosition();
  const float left = transition->timeout;
  Step(world, 30);
  EXPECT_EQ(Pose().GetPosition(), held);
  EXPECT_EQ(transition->timeout, left);
}

}  // namespace
}  // namespace qd::test
