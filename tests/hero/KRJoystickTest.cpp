#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "common/Recorder.h"
#include "flow/RegisterGameTypes.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "ui/QFUIManager.h"

namespace qd::test {
namespace {

constexpr Vector2 pressPoint{200, 300};
constexpr float ringRadius = 100;  // [pixels] a 100-unit ring on a canvas of scale 2

// The hero with its agent and joystick, the joystick graphic on an overlay canvas of scale 2, the
// idle hint and the interface manager with its drag-to-move text, on a 540x960 screen.
class SteeringTest : public ::testing::Test {
 protected:
  SteeringTest() {
    static const bool registered = [] {
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    QFUIManager::Instance = Ref<QFUIManager>();

    Object* uiObject = world.CreateObject("Interface");
    ui = uiObject->AddComponent<QFUIManager>();
    dragText = world.CreateObject("DragToMove", nullptr, &uiObject->GetTransform());
    ui->dragToMoveText = dragText;

    // The hero finds the joystick in its creation work, so the joystick comes first.
    joystick = world.CreateObject("Joystick")->AddComponent<KRJoystick>();
    canvas = world.CreateObject("JoystickCanvas")->AddComponent<Canvas>();
    canvas->scaleFactor = 2;
    joystick->joystickcanvas = canvas;
    joystick->joystickBase = Rect("Base");
    joystick->joystickCenter = Rect("Center");
    joystick->joystickDirection = Rect("Direction");
    idleHint = world.CreateObject("IdleHint");
    joystick->idleObject = idleHint;

    Object* heroObject = world.CreateObject("Hero");
    agent = heroObject->AddComponent<NavMeshAgent>();
    agent->updateRotation = false;  // only the joystick turns the hero here
    hero = heroObject->AddComponent<KRPlayer>();
    Step(world);  // first-tick work
  }

  RectTransform* Rect(const char* name) {
    return world.CreateObject(name, nullptr, &canvas->GetTransform())->AddComponent<RectTransform>();
  }
  void Pointer(PointerAction action, Vector2 at, int frames = 1) {
    world.input.QueuePointer(action, at);
    Step(world, frames);
  }
  Vector3 HeroPosition() const { return hero->GetTransform().GetPosition(); }
  // The arrow's turn about the screen axis, in (-180, 180] degrees.
  float ArrowDegrees() const {
    const float degrees = joystick->joystickDirection->GetTransform().GetEulerAngles().z;
    return degrees > 180 ? degrees - 360 : degrees;
  }

  World world;
  QFUIManager* ui = nullptr;
  Object* dragText = nullptr;
  KRJoystick* joystick = nullptr;
  Canvas* canvas = nullptr;
  Object* idleHint = nullptr;
  NavMeshAgent* agent = nullptr;
  KRPlayer* hero = nullptr;
};

TEST_F(SteeringTest, StartHidesTheGraphicAndMeasuresTheRingInPixels) {
  EXPECT_FALSE(canvas->IsEnabled());
  EXPECT_FLOAT_EQ(joystick->joystickSize, ringRadius);
  EXPECT_EQ(joystick->player.Get(), hero);
  EXPECT_EQ(joystick->playerTransform.Get(), &hero->GetObject());
  EXPECT_FALSE(idleHint->IsActiveSelf());
}

TEST_F(SteeringTest, APressWithoutMovementGoesNowhere) {
  agent->SetEnabled(false);
  Pointer(PointerAction::Down, pressPoint, 10);
  EXPECT_TRUE(canvas->IsEnabled());
  EXPECT_TRUE(agent->IsEnabled());
  EXPECT_EQ(joystick->joystickBase->GetScreenPosition(), pressPoint);
  EXPECT_EQ(joystick->joystickCenter->GetScreenPosition(), pressPoint);
  EXPECT_EQ(joystick->dragDirection, Vector2::Zero());
  EXPECT_EQ(agent->GetDestination(), HeroPosition());
  EXPECT_EQ(HeroPosition(), Vector3::Zero());
  EXPECT_LT(Quaternion::Angle(hero->GetTransform().GetRotation(), Quaternion::Identity()), 1e-3f);
  EXPECT_EQ(joystick->cameraDirection, Vector3::Zero());
  EXPECT_NEAR(ArrowDegrees(), -45, 1e-3f);
  EXPECT_FALSE(dragText->IsActiveSelf());
}

// Any drag walks the hero at full speed: the length only moves the knob, up to the ring.
TEST_F(SteeringTest, ShortAndLongDragsWalkAlike) {
  struct Case {
    Vector2 drag;        // [pixels] from the press point
    Vector2 knobOffset;  // [pixels] from the press point
    Vector3 walk;        // world direction of the walk
    float arrowDegrees;
  };
  const std::vector<Case> cases{
      {{10, 0}, {10, 0}, {1, 0, 0}, -45},
      {{300, 0}, {ringRadius, 0}, {1, 0, 0}, -45},
      {{0, 300}, {0, ringRadius}, {0, 0, 1}, 45},
      {{-30, -40}, {-30, -40}, {-0.6f, 0, -0.8f}, -171.8699f},
  };
  constexpr int walkFrames = 60;
  float firstDistance = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
    hero->GetTransform().SetPosition(Vector3::Zero());
    hero->GetTransform().SetRotation(Quaternion::Identity());
    agent->Warp(Vector3::Zero());
    Pointer(PointerAction::Down, pressPoint);
    Pointer(PointerAction::Move, pressPoint + c.drag);
    const Vector2 knob = joystick->joystickCenter->GetScreenPosition() - pressPoint;
    EXPECT_NEAR(knob.x, c.knobOffset.x, 1e-3f);
    EXPECT_NEAR(knob.y, c.knobOffset.y, 1e-3f);
    EXPECT_NEAR(ArrowDegrees(), c.arrowDegrees, 1e-3f);
    EXPECT_NEAR(joystick->cameraDirection.x, c.walk.x, 1e-6f);
    EXPECT_NEAR(joystick->cameraDirection.y, c.walk.z, 1e-6f);
    EXPECT_EQ(joystick->cameraDirection.z, 0);
    // One frame at rotateSensitivity 50 turns 50/60 of the way toward the walk.
    const float expectedTurn = Vector3::Angle(Vector3::Forward(), c.walk) * (1 - 50.0f / 60);
    EXPECT_NEAR(Vector3::Angle(hero->GetTransform().Forward(), c.walk), expectedTurn, 0.05f);

    Step(world, walkFrames - 2);
    // Steering runs before the agent moves: one world unit ahead of where the frame found it.
    const Vector3 before = HeroPosition();
    Step(world);
    EXPECT_LT(Vector3::Distance(agent->GetDestination(), before + c.walk), 1e-5f);
    const Vector3 moved = HeroPosition();
    EXPECT_LT(Vector3::Angle(moved, c.walk), 0.01f);
    // The same distance as the first case's, whatever the length.
    if (firstDistance < 0) firstDistance = moved.Magnitude();
    EXPECT_GT(firstDistance, 1);
    EXPECT_NEAR(moved.Magnitude(), firstDistance, 1e-4f);
    Pointer(PointerAction::Up, pressPoint + c.drag);
  }
}

TEST_F(SteeringTest, ReleaseStopsTheHeroAtOnce) {
  Pointer(PointerAction::Down, pressPoint);
  Pointer(PointerAction::Move, pressPoint + Vector2{0, 50}, 30);
  ASSERT_GT(agent->GetVelocity().Magnitude(), 0);
  Pointer(PointerAction::Up, pressPoint + Vector2{0, 50});
  const Vector3 stopped = HeroPosition();
  EXPECT_FALSE(agent->IsEnabled());
  EXPECT_EQ(agent->GetVelocity(), Vector3::Zero());
  EXPECT_EQ(agent->GetDestination(), stopped);
  EXPECT_FALSE(canvas->IsEnabled());
  EXPECT_EQ(joystick->cameraDirection, Vector3::Zero());
  Step(world, 30);
  EXPECT_EQ(HeroPosition(), stopped);

  Pointer(PointerAction::Down, pressPoint);
  EXPECT_TRUE(agent->IsEnabled());
  EXPECT_TRUE(canvas->IsEnabled());
}

TEST_F(SteeringTest, TheIdleHintShowsFiveSecondsAfterTheLastDrag) {
  struct Phase {
    int frames;
    bool shown;
  };
  // 5 s are 300 frames; the hint shows in the frame after the count runs out.
  const std::vector<Phase> fromStart{{295, false}, {10, true}};
  for (const Phase& p : fromStart) {
    Step(world, p.frames);
    EXPECT_EQ(idleHint->IsActiveSelf(), p.shown) << p.frames;
  }
  Pointer(PointerAction::Down, pressPoint);
  EXPECT_FALSE(idleHint->IsActiveSelf());
  Pointer(PointerAction::Move, pressPoint + Vector2{40, 0}, 120);
  Pointer(PointerAction::Up, pressPoint + Vector2{40, 0});
  for (const Phase& p : fromStart) {
    Step(world, p.frames);
    EXPECT_EQ(idleHint->IsActiveSelf(), p.shown) << p.frames;
  }
}

TEST_F(SteeringTest, NothingSteersWhileTimeStands) {
  world.time.timeScale = 0;
  Pointer(PointerAction::Down, pressPoint);
  Pointer(PointerAction::Move, pressPoint + Vector2{100, 0}, 30);
  EXPECT_FALSE(canvas->IsEnabled());
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(HeroPosition(), Vector3::Zero());
  EXPECT_EQ(joystick->cameraDirection, Vector3::Zero());
  EXPECT_TRUE(dragText->IsActiveSelf());
}

// A button-sized image at the bottom left of a HUD canvas, with the event system that sees it.
class SteeringNearWidgetsTest : public SteeringTest {
 protected:
  SteeringNearWidgetsTest() {
    world.CreateObject("EventSystem")->AddComponent<EventSystem>();
    Object* hud = world.CreateObject("Hud");
    hud->AddComponent<Canvas>();
    Object* button = world.CreateObject("Button", nullptr, &hud->GetTransform());
    RectTransform* rect = button->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2::Zero();
    rect->sizeDelta = {100, 100};
    button->AddComponent<Image>();
    Step(world);
  }
  static constexpr Vector2 onButton{50, 50};
};

TEST_F(SteeringNearWidgetsTest, APressOnAWidgetDoesNotSteer) {
  Pointer(PointerAction::Down, onButton);
  Pointer(PointerAction::Move, onButton + Vector2{200, 0}, 20);
  EXPECT_FALSE(canvas->IsEnabled());
  EXPECT_EQ(HeroPosition(), Vector3::Zero());
  EXPECT_EQ(joystick->cameraDirection, Vector3::Zero());
  Pointer(PointerAction::Up, onButton + Vector2{200, 0});

  // Beside it, the same drag steers.
  Pointer(PointerAction::Down, pressPoint);
  Pointer(PointerAction::Move, pressPoint + Vector2{200, 0}, 20);
  EXPECT_TRUE(canvas->IsEnabled());
  EXPECT_GT(HeroPosition().x, 0.2f);
}

// However steering ends (the finger lifted while time stands still, the hero's death, the
// joystick switched off by a fight), the graphic and the look-ahead go with it.
TEST_F(SteeringTest, EndedSteeringLeavesNoGraphicBehind) {
  const std::vector<std::pair<const char*, std::function<void()>>> endings{
      {"lifted while time stands still",
       [&] {
         world.time.timeScale = 0;
         Pointer(PointerAction::Up, pressPoint + Vector2{80, 0});
       }},
      {"the hero stops steering",
       [&] {
         hero->SetEnabled(false);
         Step(world);
       }},
      {"the joystick is switched off",
       [&] {
         joystick->SetEnabled(false);
         Step(world);
       }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    world.time.timeScale = 1;
    hero->SetEnabled(true);
    joystick->SetEnabled(true);
    Pointer(PointerAction::Down, pressPoint);
    Pointer(PointerAction::Move, pressPoint + Vector2{80, 0}, 5);
    ASSERT_TRUE(canvas->IsEnabled());
    ASSERT_NE(joystick->cameraDirection, Vector3::Zero());
    end();
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_FALSE(joystick->IsSteering());
    EXPECT_EQ(joystick->cameraDirection, Vector3::Zero());
    world.time.timeScale = 1;
    Pointer(PointerAction::Up, pressPoint + Vector2{80, 0});
  }
}

}  // namespace
}  // namespace qd::test
