/*
 * Checks that animation clips loaded from JSON move the properties they name, and that faulty
 * clips are refused with a message locating the fault. ClipWorld builds a small object tree under
 * an Animator. A test hands it controller text through Use, steps the world at 60 frames a second
 * and reads the animated property back, so expected values follow from frames / 60. The table
 * tests build a new ClipWorld for each case, while the AnimationClipTest cases get theirs from the
 * fixture. The loading tests need no world and look only at the exception thrown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/Recorder.h"
#include "platform/EngineTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

namespace qd::test {
namespace {

// Parses and loads a controller, letting a loading error reach the caller as an exception. The
// file name is only a label, nothing is read from disk: it appears in error messages, and its stem
// is the controller name 'Clips' seen in warnings.
std::unique_ptr<AnimatorController> Controller(const std::string& text, const char* file = "animators/Clips.json") {
  return AnimatorController::FromJson(nlohmann::json::parse(text), file);
}

// Root (the animator) with Body (a mesh), Panel (a rect, an image and a canvas group), Panel/Title
// (a text) and Flag (an empty object).
struct ClipWorld {
  ClipWorld() {
    RegisterEngineTypes();
    root = world.CreateObject("Root");
    body = world.CreateObject("Body", nullptr, &root->GetTransform());
    // The colour and the scale differ from the usual white and 1, so that offset and scale modes
    // give results a plain overwrite would not.
    body->AddComponent<MeshRenderer>()->color = {0.5f, 0.5f, 0.5f, 1};
    body->GetTransform().localScale = {2, 2, 2};
    panel = world.CreateObject("Panel", nullptr, &root->GetTransform());
    rect = panel->AddComponent<RectTransform>();
    image = panel->AddComponent<Image>();
    group = panel->AddComponent<CanvasGroup>();
    title = world.CreateObject("Title", nullptr, &panel->GetTransform())->AddComponent<Text>();
    flag = world.CreateObject("Flag", nullptr, &root->GetTransform());
    animator = root->AddComponent<Animator>();
  }

  // Replaces the animator's controller. The animator receives only a raw pointer, so the
  // controller member has to keep the object alive while the world is stepped.
  void Use(const std::string& text) {
    controller = Controller(text);
    animator->SetController(controller.get());
  }

  World world;
  Object* root = nullptr;
  Object* body = nullptr;
  Object* panel = nullptr;
  RectTransform* rect = nullptr;
  Image* image = nullptr;
  CanvasGroup* group = nullptr;
  Text* title = nullptr;
  Object* flag = nullptr;
  Animator* animator = nullptr;
  std::unique_ptr<AnimatorController> controller;
};

// Gives each TEST_F its own world, so nothing animated in one test is seen by the next.
class AnimationClipTest : public ::testing::Test, public ClipWorld {};

TEST(AnimationClip, CurvesWriteTheirPropertyWithInterpolationLoopAndHold) {
  struct Case {
    const char* what;
    const char* state;  // the state's "loop" and "length" and its one curve
    int frames;         // at 60 a second
    std::function<float(ClipWorld&)> read;
    float expected;
  };
  // Times are frames / 60, so 30 frames stand halfway through a one-second clip. Scale mode
  // multiplies the value from before the clip, not last frame's result: 2 * 1.5 = 3, with no
  // growth from frame to frame. The size offset runs 1.5 s, past its last key at 0.5 s, and holds
  // 100 + 40 = 140. The looping alpha at 1.5 s wraps to 0.5 s. The flag is read at frame 31
  // because its key lies exactly at frame 30.
  const std::vector<Case> cases = {
      {"position, halfway",
       R"("length": 1, "curves": [{"path": "Body", "property": "Transform.localPosition.y", "keys": [[0, 0], [1, 2]]}])",
       30, [](ClipWorld& t) { return t.body->GetTransform().localPosition.y; }, 1},
      {"scale as a vector",
       R"("length": 1, "curves": [{"path": "Body", "property": "Transform.localScale", "keys": [[0, [1, 1, 1]], [1, [3, 5, 7]]]}])",
       30, [](ClipWorld& t) { return t.body->GetTransform().localScale.z; }, 4},
      {"scale mode multiplies the value before",
       R"("length": 1, "curves": [{"path": "Body", "property": "Transform.localScale.x", "mode": "scale", "keys": [[0, 1], [1, 2]]}])",
       30, [](ClipWorld& t) { return t.body->GetTransform().localScale.x; }, 3},
      {"euler angle",
       R"("length": 1, "curves": [{"path": "Body", "property": "Transform.localEulerAngles.y", "keys": [[0, 0], [1, 90]]}])",
       30, [](ClipWorld& t) { return t.body->GetTransform().GetLocalEulerAngles().y; }, 45},
      {"anchored position",
       R"("length": 1, "curves": [{"path": "Panel", "property": "RectTransform.anchoredPosition.x", "keys": [[0, 0], [1, 100]]}])",
       15, [](ClipWorld& t) { return t.rect->anchoredPosition.x; }, 25},
      {"size offset, held after the last key",
       R"("length": 1, "curves": [{"path": "Panel", "property": "RectTransform.sizeDelta", "mode": "offset", "keys": [[0, [0, 0]], [0.5, [20, 40]]]}])",
       90, [](ClipWorld& t) { return t.rect->sizeDelta.y; }, 140},
      {"text alpha",
       R"("length": 1, "curves": [{"path": "Panel/Title", "property": "Graphic.color.a", "keys": [[0, 1], [0.5, 0]]}])",
       15, [](ClipWorld& t) { return t.title->color.a; }, 0.5f},
      {"image colour keeps other channels",
       R"("length": 1, "curves": [{"path": "Panel", "property": "Graphic.color.r", "keys": [[0, 0], [1, 0]]}])", 10,
       [](ClipWorld& t) { return t.image->color.g; }, 1},
      {"mesh colour offset",
       R"("length": 1, "curves": [{"path": "Body", "property": "MeshRenderer.color", "mode": "offset", "keys": [[0, [0, 0, 0, 0]], [1, [0.5, 0.5, 0.5, 0]]]}])",
       60, [](ClipWorld& t) { return t.body->GetComponent<MeshRenderer>()->color.r; }, 1},
      {"group alpha wraps when looping",
       R"("loop": true, "length": 1, "curves": [{"path": "Panel", "property": "CanvasGroup.alpha", "keys": [[0, 0], [1, 1]]}])",
       90, [](ClipWorld& t) { return t.group->alpha; }, 0.5f},
      {"a step key holds",
       R"("length": 1, "curves": [{"path": "Panel", "property": "CanvasGroup.alpha", "keys": [[0, 0.25, "step"], [1, 1]]}])",
       50, [](ClipWorld& t) { return t.group->alpha; }, 0.25f},
      {"slides from the value at the state's start",
       R"("length": 1, "curves": [{"path": "Panel", "property": "RectTransform.anchoredPosition.y", "fromCurrent": true, "keys": [[1, 40]]}])",
       30, [](ClipWorld& t) { return t.rect->anchoredPosition.y; }, 25},
      {"a flag",
       R"("length": 1, "curves": [{"path": "Panel", "property": "CanvasGroup.blocksRaycasts", "keys": [[0, true], [0.5, false]]}])",
       31, [](ClipWorld& t) { return t.group->blocksRaycasts ? 1.0f : 0.0f; }, 0},
  };
  for (const Case& c : cases) {
    // A new world for each row, since offset, scale and fromCurrent curves depend on the values
    // they start from.
    ClipWorld fresh;
    // Set before the state starts, because the fromCurrent row slides from here: halfway from 10
    // to 40 is 25.
    fresh.rect->anchoredPosition.y = 10;
    // A row holds only the bare members of its state; the braces and the state name are added
    // around them here.
    fresh.Use(std::string(R"({"states": [{"name": "S", )") + c.state + "}]}");
    Step(fresh.world, c.frames);
    EXPECT_NEAR(c.read(fresh), c.expected, 1e-3f) << c.what;
  }
}

TEST_F(AnimationClipTest, TheClipRunsAtTheStateSpeedTimesItsParameter) {
  Use(R"({"parameters": [{"name": "Pace", "type": "float", "default": 1}],
          "states": [{"name": "Run", "loop": true, "length": 4, "speed": 0.5, "speedParameter": "Pace",
                      "curves": [{"path": "Body", "property": "Transform.localPosition.x", "keys": [[0, 0], [4, 4]]}]}]})");
  // The clip runs at 0.5 * 4 = 2 times normal speed. With the parameter's default of 1 the same
  // half second would reach only 0.25 s into the clip, and x would be 0.25.
  animator->SetFloat("Pace", 4);
  Step(world, 30);  // 0.5 s in the state, 1 s into the clip
  EXPECT_NEAR(body->GetTransform().localPosition.x, 1, 1e-3f);
}

TEST_F(AnimationClipTest, AnotherStateLeavesWhatItDoesNotAnimate) {
  Use(R"({"states": [
    {"name": "Slide", "length": 0.5, "curves": [{"path": "Body", "property": "Transform.localPosition.x", "keys": [[0, 0], [0.5, 5]]}]},
    {"name": "Lift", "length": 0.5, "curves": [{"path": "Body", "property": "Transform.localPosition.y", "keys": [[0, 0], [0.5, 3]]}]}]})");
  // 40 frames are about 0.67 s, past the end of the half-second clip, so x rests on its last key
  // of 5. Lift has no curve for x and must not put it back to its value before Slide.
  Step(world, 40);
  animator->Play("Lift");
  Step(world, 40);
  EXPECT_NEAR(body->GetTransform().localPosition.x, 5, 1e-4f);
  EXPECT_NEAR(body->GetTransform().localPosition.y, 3, 1e-4f);
}

TEST_F(AnimationClipTest, AnActiveCurveSwitchesTheObjectOffAndOn) {
  Use(R"({"states": [
    {"name": "Hide", "length": 0.5, "curves": [{"path": "Flag", "property": "Object.active", "keys": [[0, 1], [0.25, 0]]}]},
    {"name": "Show", "length": 0.5, "curves": [{"path": "Flag", "property": "Object.active", "keys": [[0, 1]]}]}]})");
  // The key that switches the object off lies at 0.25 s, which is frame 15. Frame 14 is just
  // before it and frame 16 just after. The flag does not fade between its keys: at frame 14 a
  // blend would be near 0.07, yet the object is still active.
  Step(world, 14);
  EXPECT_TRUE(flag->IsActiveSelf());
  Step(world, 2);
  EXPECT_FALSE(flag->IsActiveSelf());
  // The curve can switch its target back on because the animator sits on Root, which stays active
  // while Flag is off.
  animator->Play("Show");
  Step(world);
  EXPECT_TRUE(flag->IsActiveSelf());
}

TEST_F(AnimationClipTest, AMissingTargetWarnsOnceAndTheRestPlays) {
  Use(R"({"states": [
    {"name": "A", "length": 1, "curves": [
      {"path": "Nowhere", "property": "Transform.localPosition.x", "keys": [[0, 1]]},
      {"path": "Body", "property": "CanvasGroup.alpha", "keys": [[0, 1]]},
      {"path": "Body", "property": "Transform.localPosition.z", "keys": [[0, 0], [1, 1]]}]},
    {"name": "B", "length": 1, "curves": [{"path": "Nowhere", "property": "Transform.localScale.x", "keys": [[0, 1]]}]}]})");
  // Capturing starts after the controller is set, so the warnings found below were raised while
  // the states played.
  LogCapture log;
  Step(world, 30);
  animator->Play("B");
  Step(world, 5);
  // Playing A again checks that its two faults are not reported a second time, and also restarts
  // the clip: 30 frames later z is 0.5.
  animator->Play("A");
  Step(world, 30);
  // One warning for the missing path and one for the missing component. State B names the same
  // missing path and adds none, so the count holds across states as well as across replays.
  EXPECT_EQ(log.Count(LogType::Warning), 2u);
  EXPECT_TRUE(log.Contains("Animator: path 'Nowhere' not found under 'Root' (controller 'Clips', state 'A')"));
  EXPECT_TRUE(log.Contains("has no CanvasGroup for 'CanvasGroup.alpha'"));
  EXPECT_NEAR(body->GetTransform().localPosition.z, 0.5f, 1e-3f);
}

TEST_F(AnimationClipTest, ATargetThatDiesIsFoundAgain) {
  Use(R"({"states": [{"name": "A", "loop": true, "length": 1,
    "curves": [{"path": "Body", "property": "Transform.localPosition.x", "keys": [[0, 0], [1, 1]]}]}]})");
  Step(world, 6);
  world.Destroy(body);
  // One frame passes between the death and the replacement; the clip must keep its time while its
  // target is gone.
  Step(world);
  Object* second = world.CreateObject("Body", nullptr, &root->GetTransform());
  Step(world, 23);  // 0.5 s in all
  // 6 + 1 + 23 frames make 0.5 s. The new object is found by its path and takes the clip's running
  // time; a clip restarted for it would have reached only about 0.38.
  EXPECT_NEAR(second->GetTransform().localPosition.x, 0.5f, 1e-3f);
}

TEST(AnimationClip, RestartOnEnableGoesBackToTheDefaultStateWithoutOldTriggers) {
  // No state has a transition on Leave, so nothing consumes the trigger. Whether it is still set
  // at the end depends only on the restart.
  const std::string states = R"("parameters": [{"name": "Leave", "type": "trigger"}], "states": [
    {"name": "In", "length": 0.5, "curves": [{"path": "Panel", "property": "CanvasGroup.alpha", "keys": [[0, 0], [0.5, 1]]}]},
    {"name": "Out", "length": 0.5, "curves": [{"path": "Panel", "property": "CanvasGroup.alpha", "keys": [[0, 1], [0.5, 0]]}]}])";
  for (const bool restart : {true, false}) {
    ClipWorld fresh;
    fresh.Use(std::string("{\"restartOnEnable\": ") + (restart ? "true" : "false") + ", " + states + "}");
    fresh.animator->Play("Out");
    // Long enough for Out to end with alpha at 0, which sets it apart from the value In would
    // produce later.
    Step(fresh.world, 40);
    fresh.root->SetActive(false);
    fresh.animator->SetTrigger("Leave");  // sent while off
    fresh.root->SetActive(true);
    // After a restart, 15 frames are halfway through In and alpha is 0.5. Without one the animator
    // is still in Out, holding 0.
    Step(fresh.world, 15);
    EXPECT_EQ(fresh.animator->GetCurrentStateName(), restart ? "In" : "Out");
    EXPECT_EQ(fresh.animator->IsTriggerSet("Leave"), !restart);
    EXPECT_NEAR(fresh.group->alpha, restart ? 0.5f : 0.0f, 1e-3f) << restart;
  }
}

TEST(AnimationClipLoad, BadCurvesNameTheFileAndThePlace) {
  struct Case {
    const char* curves;
    const char* message;
  };
  // The place in a message counts from 0: keys[1][0] is the time of the second key. Equal times
  // are refused as well as falling ones, as the two keys at 0 show. The row with the misspelt
  // "key" also lacks "keys", and the unknown name is what gets reported.
  const std::vector<Case> cases = {
      {R"([{"path": "A", "property": "Transform.localSize", "keys": [[0, 1]]}])",
       "animators/Bad.json: states[0].curves[0].property: unknown property 'Transform.localSize'"},
      {R"([{"property": "Graphic.color.w", "keys": [[0, 1]]}])",
       "states[0].curves[0].property: unknown property 'Graphic.color.w'"},
      {R"([{"property": "CanvasGroup.alpha", "keys": [[0, 1], [0, 2]]}])",
       "animators/Bad.json: states[0].curves[0].keys[1][0]: times must grow from key to key"},
      {R"([{"property": "Transform.localScale", "keys": [[0, [1, 1]]]}])",
       "states[0].curves[0].keys[0][1]: 'Transform.localScale' takes a list of 3 numbers"},
      {R"([{"property": "Transform.localScale.x", "keys": [[0, 1, "smooth"]]}])",
       "states[0].curves[0].keys[0][2]: expected \"step\""},
      {R"([{"property": "Object.active", "mode": "offset", "keys": [[0, 1]]}])",
       "states[0].curves[0].mode: a flag takes no mode"},
      {R"([{"property": "CanvasGroup.alpha", "keys": []}])",
       "states[0].curves[0].keys: expected a list of [time, value] keys"},
      {R"([{"property": "CanvasGroup.alpha", "key": [[0, 1]]}])", "states[0].curves[0].key: unknown key"},
      {R"([{"path": "A/", "property": "CanvasGroup.alpha", "keys": [[0, 1]]}])",
       "states[0].curves[0].path: 'A/' cannot start or end"},
  };
  for (const Case& c : cases) {
    try {
      Controller(std::string(R"({"states": [{"name": "S", "curves": )") + c.curves + "}]}", "animators/Bad.json");
      // Reached only when the faulty text loads; without this line a loader that accepted it would
      // pass the test unnoticed.
      ADD_FAILURE() << "loaded: " << c.curves;
    } catch (const std::runtime_error& e) {
      // A substring is enough, so rows may leave out the file name; two of them include it. A JSON
      // syntax error in a row is not a runtime_error, so it would escape this catch and fail the
      // test instead of passing for the expected refusal.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A fault of the state rather than of a curve, hence outside the table. The parameter N exists,
  // so the refusal concerns its type and not a missing name.
  try {
    Controller(R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "S", "speedParameter": "N"}]})",
               "animators/Bad.json");
    ADD_FAILURE() << "an int speed parameter loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("animators/Bad.json: states[0].speedParameter: 'N' is not a float parameter"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace qd::test
