#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/Recorder.h"
#include "flow/RegisterGameTypes.h"
#include "hero/KRCameraFollow.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"

namespace qd::test {
namespace {

constexpr Vector3 heroAt{2, 0, 4};
constexpr float offset = -8;

// The hero with its joystick (no agent: the tests publish the drag direction themselves) and
// the rig, with its framing animator on a child.
class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    static const bool registered = [] {
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    joystick = world.CreateObject("Joystick")->AddComponent<KRJoystick>();
    Object* heroObject = world.CreateObject("Hero");
    heroObject->GetTransform().SetPosition(heroAt);
    hero = heroObject->AddComponent<KRPlayer>();
    Object* rigObject = world.CreateObject("CameraRig");
    framing = world.CreateObject("Framing", nullptr, &rigObject->GetTransform())->AddComponent<Animator>();
    framing->SetController(controller.get());
    rig = rigObject->AddComponent<KRCameraFollow>();
    rig->cameraOffset = offset;
    rig->cameraTransform = heroObject;  // replaced by the rig's own object before the first tick
  }

  void Drag(Vector2 direction) { joystick->cameraDirection = {direction.x, direction.y, 0}; }
  Vector3 RigPosition() const { return rig->GetTransform().GetPosition(); }
  Vector3 Target() const { return heroAt + Vector3{0, 0, offset} + rig->lookAhead; }

  std::unique_ptr<AnimatorController> controller = AnimatorController::FromJson(
      nlohmann::json::parse(R"({"parameters": [{"name": "CameraMode", "type": "int", "default": 1}],
                                "states": [{"name": "Follow"}]})"),
      "animators/CameraRig.json");
  World world;
  KRJoystick* joystick = nullptr;
  KRPlayer* hero = nullptr;
  Animator* framing = nullptr;
  KRCameraFollow* rig = nullptr;
};

TEST_F(CameraRigTest, StartFindsItsPartsAndFollows) {
  Step(world);
  EXPECT_EQ(rig->cameraTransform.Get(), &rig->GetObject());
  EXPECT_EQ(rig->cameraAnimator.Get(), framing);
  EXPECT_EQ(rig->player.Get(), hero);
  EXPECT_EQ(rig->playerTransform.Get(), &hero->GetObject());
  EXPECT_EQ(rig->GetCameraMode(), 1);
  framing->SetInteger("CameraMode", 3);
  EXPECT_EQ(rig->GetCameraMode(), 3);
  Step(world, 300);
  EXPECT_LT(Vector3::Distance(RigPosition(), Target()), 1e-3f);
}

TEST_F(CameraRigTest, PositionGlidesStraightTowardTheTarget) {
  // Rig and target both 10 units from the origin, 90 degrees apart; half the way at t = 0.5 lies
  // on the straight line between them, not on an arc about the origin (which would swing the
  // view sideways on the first steps away from a spawn at the origin).
  rig->cameraOffset = 0;
  rig->followSpeed = 30;
  rig->lookAheadMultiplier = 0;
  rig->GetTransform().SetPosition({10, 0, 0});
  hero->GetTransform().SetPosition({0, 0, 10});
  Step(world);
  EXPECT_LT(Vector3::Distance(RigPosition(), {5, 0, 5}), 1e-3f);
}

TEST_F(CameraRigTest, LookAheadGlidesWithoutClamping) {
  struct Case {
    float speed;
    float afterOneFrame;  // [world units] along x, toward 3 (multiplier 3, drag right)
  };
  // The share is frame time x speed, unclamped: 120 per second overshoots to twice the goal.
  const std::vector<Case> cases{{2, 3 * 2.0f / 60}, {60, 3}, {120, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    rig->lookAhead = Vector3::Zero();
    rig->lookAheadSpeed = c.speed;
    Drag({1, 0});
    Step(world);
    EXPECT_NEAR(rig->lookAhead.x, c.afterOneFrame, 1e-4f);
    EXPECT_EQ(rig->lookAhead.y, 0);
    EXPECT_EQ(rig->lookAhead.z, 0);
  }
  // A drag up shifts the target along world forward.
  rig->lookAhead = Vector3::Zero();
  rig->lookAheadSpeed = 60;
  Drag({0, 1});
  Step(world);
  EXPECT_NEAR(rig->lookAhead.z, 3, 1e-4f);
}

TEST_F(CameraRigTest, SnapKeepsTheLookAhead) {
  Drag({0, 1});
  Step(world, 30);
  ASSERT_GT(rig->lookAhead.z, 0.5f);
  const Vector3 shift = rig->lookAhead;
  rig->SnapCameraPosition();
  EXPECT_EQ(rig->lookAhead, shift);
  EXPECT_LT(Vector3::Distance(RigPosition(), heroAt + Vector3{0, 0, offset} + shift), 1e-5f);
}

TEST_F(CameraRigTest, TiltTakesPitchAndYawAndDecays) {
  struct Case {
    Vector3 tilt;
    Vector2 kept;  // [degrees] pitch, yaw
  };
  const std::vector<Case> cases{{{0, 3, 0}, {0, 3}}, {{0, -3, 9}, {0, -3}}, {{2, 3, -5}, {2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tilt.x << ", " << c.tilt.y << ", " << c.tilt.z);
    rig->TiltCamera(c.tilt);
    EXPECT_EQ(rig->cameraTilt, c.kept);
    Step(world);
    // 2 x 1/60 of the tilt goes in the first frame; the roll stays 0.
    const Vector2 first = c.kept * (1 - 2.0f / 60);
    EXPECT_NEAR(rig->cameraTilt.x, first.x, 1e-5f);
    EXPECT_NEAR(rig->cameraTilt.y, first.y, 1e-5f);
    EXPECT_LT(Quaternion::Angle(rig->GetTransform().GetRotation(), Quaternion::Euler(first.x, first.y, 0)), 1e-2f);
    Step(world, 120);
    EXPECT_LT(rig->cameraTilt.Magnitude(), c.kept.Magnitude() * 0.02f);
  }
}

TEST_F(CameraRigTest, StoppedTimeFreezesTheRigButItsRotationIsStillRewritten) {
  Drag({1, 0});
  rig->TiltCamera({0, 3, 0});
  Step(world, 10);
  world.time.timeScale = 0;
  Step(world);
  const Vector3 position = RigPosition();
  const Vector3 lookAhead = rig->lookAhead;
  const Vector2 tilt = rig->cameraTilt;
  rig->GetTransform().SetEulerAngles({0, 90, 0});
  Step(world, 30);
  EXPECT_EQ(RigPosition(), position);
  EXPECT_EQ(rig->lookAhead, lookAhead);
  EXPECT_EQ(rig->cameraTilt, tilt);
  EXPECT_LT(Quaternion::Angle(rig->GetTransform().GetRotation(), Quaternion::Euler(0, tilt.y, 0)), 1e-2f);
}

TEST_F(CameraRigTest, NoPositiveMultiplierFreezesTheLookAhead) {
  for (float multiplier : {0.0f, -1.0f}) {
    SCOPED_TRACE(multiplier);
    rig->lookAheadMultiplier = 3;
    Drag({1, 0});
    Step(world, 20);
    const Vector3 held = rig->lookAhead;
    ASSERT_GT(held.x, 0.5f);
    rig->lookAheadMultiplier = multiplier;
    Drag({0, 0});
    Step(world, 30);
    EXPECT_EQ(rig->lookAhead, held);
  }
}

TEST_F(CameraRigTest, WithoutAHeroTheRigStays) {
  world.Destroy(&hero->GetObject());
  Step(world);
  rig->GetTransform().SetPosition({1, 2, 3});
  Step(world, 10);
  rig->SnapCameraPosition();
  EXPECT_EQ(RigPosition(), (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace qd::test
