/*
 * Checks how a UI element follows a target across canvases of different scale, by gliding or
 * jumping, and how it takes on a size or scale along the way. The fixture places follower and
 * target with known screen positions; each test changes the follower's switches, runs frames and
 * compares screen pixels. Tables of cases share one follower, so they put it back to its starting
 * state before each run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/RegisterGameTypes.h"
#include "common/Recorder.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "ui/UIFollow.h"

namespace qd::test {
namespace {

using ScaleMethod = UIFollow::ScaleMethod;

// A 540x960 screen. The follower sits at the lower left corner of a canvas of scale 1; its
// target lies on a canvas of scale 2, at (300, 600) screen pixels, 40x20 canvas units large.
class UIFollowTest : public ::testing::Test {
 protected:
  UIFollowTest() {
    static const bool registered = [] {
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    world.screen.width = 540;
    world.screen.height = 960;
    Object* ownCanvas = world.CreateObject("Overlay");
    ownCanvas->AddComponent<Canvas>();
    Object* targetCanvas = world.CreateObject("Combat");
    // Scale 2 turns the anchored position (150, 300) into screen pixels (300, 600), so a follower
    // that copied canvas coordinates would end in the wrong place.
    targetCanvas->AddComponent<Canvas>()->scaleFactor = 2;
    followerRect = MakeRect(*ownCanvas, "FocusFrame", {0, 0}, {100, 100});
    targetRect = MakeRect(*targetCanvas, "AnswerButton", {150, 300}, {40, 20});
    follower = followerRect->GetObject().AddComponent<UIFollow>();
    follower->targetTransform = &targetRect->GetObject();
  }

  // Anchors and pivot at the lower left, so the anchored position is the lower left corner.
  RectTransform* MakeRect(Object& parent, std::string name, Vector2 position, Vector2 size) {
    auto* rect = world.CreateObject(std::move(name), nullptr, &parent.GetTransform())->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2::Zero();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }
  // Restores position, size and scale together, because a case may change more than one of them
  // and the next one expects the values from the constructor.
  void ResetFollower() {
    followerRect->anchoredPosition = {0, 0};
    followerRect->sizeDelta = {100, 100};
    followerRect->GetTransform().localScale = Vector3::One();
  }
  static void ExpectNear(Vector2 actual, Vector2 expected) {
    // Floats near 600 lie about 0.00006 apart, so a long glide ends with some rounding; a
    // thousandth of a pixel leaves room for it.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }

  World world;
  RectTransform* followerRect = nullptr;
  RectTransform* targetRect = nullptr;
  UIFollow* follower = nullptr;
};

TEST_F(UIFollowTest, GlidesOnRealTimeWhileGameTimeIsFrozen) {
  // With the time scale at 0, movement can only come from real frame time.
  world.time.timeScale = 0;
  Step(world);  // speed 3 at 1/60 s: a twentieth of the way
  ExpectNear(followerRect->GetScreenPosition(), {15, 30});
  Step(world, 400);
  ExpectNear(followerRect->GetScreenPosition(), {300, 600});

  // Without a target the element stays where it is.
  follower->targetTransform = Ref<Object>();
  // The old target moves away after it was let go, so a follower still holding on to it would be
  // seen to leave (300, 600).
  targetRect->anchoredPosition = {0, 0};
  Step(world, 10);
  ExpectNear(followerRect->GetScreenPosition(), {300, 600});
}

TEST_F(UIFollowTest, InstantAndGlideModesWithTheirScaleMethods) {
  struct Case {
    const char* label;
    bool instant;
    bool shouldScale;
    ScaleMethod method;
    Vector2 position;  // [pixels] after one frame
    Vector2 size;
    float scale;
  };
  // A glide covers a twentieth in one frame. The size goes from 100 to 97 toward 40 and from 100
  // to 96 toward 20, so the target's size counts in canvas units, not in pixels. The scale goes
  // from 1 to 1.05 toward 2.
  const std::vector<Case> cases{
      {"glide", false, false, ScaleMethod::ToTargetScale, {15, 30}, {100, 100}, 1},
      {"glide to the target's size", false, true, ScaleMethod::ToTargetScale, {15, 30}, {97, 96}, 1},
      {"glide to a set scale", false, true, ScaleMethod::ToSpecificScale, {15, 30}, {100, 100}, 1.05f},
      {"instant", true, false, ScaleMethod::ToTargetScale, {300, 600}, {100, 100}, 1},
      {"instant takes the target's size whatever the method",
       true,
       true,
       ScaleMethod::ToSpecificScale,
       {300, 600},
       {40, 20},
       1},
  };
  // Set for every case, so the rows that keep scale 1 also show that the specific scale is ignored
  // there.
  follower->specificScale = {2, 2, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ResetFollower();
    follower->instantFollow = c.instant;
    follower->shouldScale = c.shouldScale;
    follower->scaleMethod = c.method;
    Step(world);
    ExpectNear(followerRect->GetScreenPosition(), c.position);
    ExpectNear(followerRect->sizeDelta, c.size);
    EXPECT_NEAR(followerRect->GetTransform().localScale.x, c.scale, 1e-6f);
  }
}

TEST_F(UIFollowTest, SpeedTimesRealFrameTimeIsTheShareOfTheWay) {
  struct Case {
    float speed;
    float frameSeconds;
    int frames;
    Vector2 position;
  };
  // The share is speed times frame time: 3 times 1/3 gives 1, and 6 times 0.25 gives 1.5, which is
  // capped so that the element does not fly past its target.
  const std::vector<Case> cases{
      {0, 1.0f / 60, 10, {0, 0}},    // never moves
      {3, 1.0f / 3, 1, {300, 600}},  // one frame of 1 / speed lands on the target
      {6, 0.25f, 1, {300, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ResetFollower();
    follower->speed = c.speed;
    // Uses Frame instead of Step, because each case sets its own frame length.
    for (int i = 0; i < c.frames; ++i) world.Frame(c.frameSeconds);
    ExpectNear(followerRect->GetScreenPosition(), c.position);
  }
}

TEST_F(UIFollowTest, GapsBelowTheThresholdCountAsNone) {
  // Near the origin, so steps of a twentieth of these gaps are still visible in a float.
  RectTransform* near =
      MakeRect(followerRect->GetObject().GetTransform().GetParent()->GetObject(), "Near", {0, 0}, {0, 0});
  // This target shares the follower's canvas of scale 1, so a gap in canvas units is the same gap
  // in pixels.
  follower->targetTransform = &near->GetObject();
  enum class Kind { Position, Size, Scale };
  struct Case {
    const char* label;
    Kind kind;
    float gap;  // squared: 0.81e-10 stays, 1.21e-10 moves
    bool moves;
  };
  // The gaps lie on either side of 1e-5, whose square is 1e-10. A moving case steps by about
  // 5.5e-7, which still shows at scale 1, where floats are about 1.2e-7 apart.
  const std::vector<Case> cases{
      {"position below", Kind::Position, 0.9e-5f, false}, {"position above", Kind::Position, 1.1e-5f, true},
      {"size below", Kind::Size, 0.9e-5f, false},         {"size above", Kind::Size, 1.1e-5f, true},
      {"scale below", Kind::Scale, 0.9e-5f, false},       {"scale above", Kind::Scale, 1.1e-5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    followerRect->anchoredPosition = {0, 0};
    followerRect->sizeDelta = {0, 0};
    followerRect->GetTransform().localScale = Vector3::One();
    // Only the property under test gets a gap; the others match the follower exactly, so any
    // movement comes from that one.
    near->anchoredPosition = {c.kind == Kind::Position ? c.gap : 0, 0};
    near->sizeDelta = {c.kind == Kind::Size ? c.gap : 0, 0};
    follower->specificScale = {c.kind == Kind::Scale ? 1 + c.gap : 1, 1, 1};
    follower->shouldScale = c.kind != Kind::Position;
    follower->scaleMethod = c.kind == Kind::Scale ? ScaleMethod::ToSpecificScale : ScaleMethod::ToTargetScale;
    Step(world);
    const bool moved = followerRect->anchoredPosition.x != 0 || followerRect->sizeDelta.x != 0 ||
                       followerRect->GetTransform().localScale.x != 1;
    EXPECT_EQ(moved, c.moves);
  }
}

TEST_F(UIFollowTest, AWorldTargetIsFollowedWhereTheFixedCameraSeesIt) {
  struct Case {
    const char* label;
    Vector3 world;
    Vector2 position;  // [pixels] where the follower ends
  };
  // The middle of a 540x960 screen is (270, 480), and one unit to the right adds about 58.8
  // pixels. The point behind the camera has no usable screen position, so the follower keeps the
  // (0, 0) it was reset to.
  const std::vector<Case> cases{
      {"the origin is in the middle of the screen", {0, 0, 0}, {270, 480}},
      {"a point to the right", {1, 0, 0}, {328.7877f, 480}},
      {"behind the camera the element stays", {0, 10, -20}, {0, 0}},
  };
  Object* marker = world.CreateObject("Marker");
  follower->targetTransform = marker;
  // Jumping reaches the final position in one frame, so a single step per case is enough.
  follower->instantFollow = true;
  follower->shouldScale = true;  // a target without a rect has no size to take
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ResetFollower();
    marker->GetTransform().SetPosition(c.world);
    Step(world);
    ExpectNear(followerRect->GetScreenPosition(), c.position);
    ExpectNear(followerRect->sizeDelta, {100, 100});
  }
}

}  // namespace
}  // namespace qd::test
