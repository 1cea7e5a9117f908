/*
 * Tests how an animator runs a controller: a set of named states, typed parameters and conditional
 * transitions read from JSON. Setters and Play act on the animator at once, while transitions are
 * weighed when Step advances the world, so tests set parameters, step a number of frames and then
 * look at the state. A frame is 1/60 s, which turns state lengths into exact frame counts. The
 * fixture's tests share one controller text, and the last tests cover several worlds in turn and
 * the error text for bad JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "common/Recorder.h"
#include "platform/anim/Animator.h"

namespace qd::test {
namespace {

// Parses the text and hands the caller ownership of the controller. The file argument does not
// open a file: it supplies the controller's name ("animators/Screen.json" becomes "Screen") and
// the prefix of load errors.
std::unique_ptr<AnimatorController> Controller(const char* text, const char* file = "animators/Screen.json") {
  return AnimatorController::FromJson(nlohmann::json::parse(text), file);
}

// Idle <-> Fade on triggers, camera modes on an int, a timed Bounce, a Dead state on a bool.
constexpr const char* screenController = R"({
  "defaultState": "Idle",
  "parameters": [
    {"name": "FadeIn", "type": "trigger"},
    {"name": "CameraMode", "type": "int", "default": 1},
    {"name": "IsDead", "type": "bool"},
    {"name": "MoveSpeed", "type": "float", "default": 0.5}
  ],
  "states": [
    {"name": "Idle", "loop": true},
    {"name": "Fade", "length": 0.5},
    {"name": "Follow"}, {"name": "Combat"}, {"name": "Bounce", "length": 0.5}, {"name": "Dead"}
  ],
  "transitions": [
    {"from": "Any", "to": "Dead", "conditions": [{"parameter": "IsDead", "mode": "true"}]},
    {"from": "Idle", "to": "Fade", "conditions": [{"parameter": "FadeIn", "mode": "trigger"}]},
    {"from": "Fade", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Combat", "conditions": [{"parameter": "CameraMode", "mode": "equals", "value": 2}]},
    {"from": "Idle", "to": "Follow", "conditions": [{"parameter": "CameraMode", "mode": "greater", "value": 2},
                                                      {"parameter": "MoveSpeed", "mode": "less", "value": 1}]},
    {"from": "Bounce", "to": "Idle", "exitTime": 1}
  ]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // The animator receives a raw pointer to the controller, so the fixture has to keep the
  // controller alive for as long as the animator may use it.
  AnimatorTest() : controller(Controller(screenController)) {
    animator = world.CreateObject("Screen")->AddComponent<Animator>();
    animator->SetController(controller.get());
  }

  // Keeps the text of each entry and drops its time, so that a whole call sequence can be compared
  // with one list.
  std::vector<std::string> History() const {
    std::vector<std::string> lines;
    for (const auto& entry : animator->history) lines.push_back(entry.what);
    return lines;
  }

  // Declared before world because members are destroyed in reverse order: the world and its
  // animators go first, while the controller they point to still exists.
  std::unique_ptr<AnimatorController> controller;
  World world;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_EQ(animator->GetInteger("CameraMode"), 1);
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.5f);
  EXPECT_FALSE(animator->GetBool("IsDead"));
  animator->SetInteger("CameraMode", 3);
  animator->SetFloat("MoveSpeed", 2);
  EXPECT_EQ(animator->GetInteger("CameraMode"), 3);
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 2);

  LogCapture log;
  // Five rounds make ten bad calls but expect two warnings, one for each distinct mistake. The
  // refused SetFloat must also leave the integer at 3, and an unknown bool must read as false.
  for (int i = 0; i < 5; ++i) {
    animator->SetFloat("CameraMode", 9);  // an int parameter
    animator->SetBool("Speed", true);     // not on the controller
  }
  EXPECT_EQ(animator->GetInteger("CameraMode"), 3);
  EXPECT_FALSE(animator->GetBool("Speed"));
  EXPECT_EQ(log.Count(LogType::Warning), 2u);
  EXPECT_TRUE(log.Contains("Animator.SetFloat: parameter 'CameraMode' has type int on controller 'Screen'"));
  EXPECT_TRUE(log.Contains("Animator.SetBool: parameter 'Speed' not found on controller 'Screen'"));
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsConsumed) {
  animator->SetTrigger("FadeIn");
  EXPECT_TRUE(animator->IsTriggerSet("FadeIn"));
  EXPECT_TRUE(animator->IsInState("Idle"));  // transitions wait for the frame step
  Step(world);
  EXPECT_TRUE(animator->IsInState("Fade"));
  EXPECT_FALSE(animator->IsTriggerSet("FadeIn"));
  // The step above entered Fade, so 29 more frames make 29/60 = 0.483 s, short of the 0.5 s
  // length. The next frame reaches 0.5 s, which is normalized time 1, and the exit time lets the
  // transition to Idle run.
  Step(world, 29);  // Fade lasts 0.5 s (30 frames), then its exit time takes it back
  EXPECT_TRUE(animator->IsInState("Fade"));
  Step(world);
  EXPECT_TRUE(animator->IsInState("Idle"));
  Step(world, 30);
  EXPECT_TRUE(animator->IsInState("Idle"));  // nothing left to fire it again

  // A trigger that is reset before the frame step must leave no trace, since the transition is not
  // looked at until that step.
  animator->SetTrigger("FadeIn");
  animator->ResetTrigger("FadeIn");
  Step(world);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, IntAndFloatConditionsPickTheState) {
  struct Case {
    int cameraMode;
    float moveSpeed;
    const char* expected;
  };
  // The values probe the edges of the comparisons. CameraMode 2 satisfies "equals 2" but not
  // "greater 2", so it gives Combat. With 3, Follow also needs MoveSpeed below 1: 0 passes, while
  // exactly 1 fails and leaves Idle.
  for (const Case& c :
       std::vector<Case>{{1, 0, "Idle"}, {2, 0, "Combat"}, {3, 0, "Follow"}, {3, 1, "Idle"}, {-2, 0, "Idle"}}) {
    // Combat and Follow have no transition back to Idle, so without this call one case would leave
    // its state behind for the next.
    animator->Play("Idle");
    animator->SetInteger("CameraMode", c.cameraMode);
    animator->SetFloat("MoveSpeed", c.moveSpeed);
    Step(world);
    EXPECT_EQ(animator->GetCurrentStateName(), c.expected) << c.cameraMode << " " << c.moveSpeed;
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirTarget) {
  animator->SetTrigger("FadeIn");
  animator->SetBool("IsDead", true);
  // Two transitions qualify in this step, Idle to Fade by trigger and Any to Dead by bool. Dead
  // has to win, and the losing transition must not consume its trigger.
  Step(world);
  EXPECT_TRUE(animator->IsInState("Dead"));
  EXPECT_TRUE(animator->IsTriggerSet("FadeIn"));  // its transition did not run
  // IsDead stays true, so the Any transition still matches on each of these frames. If it could
  // re-enter Dead, the time would keep falling back to the start and not add up over five frames.
  Step(world, 5);
  EXPECT_GT(animator->GetNormalizedTime(), 0.05f);  // still the same pass through Dead
}

TEST_F(AnimatorTest, PlayRestartsOnlyAnotherStateUnlessGivenATime) {
  animator->Play("Bounce");
  // 15 frames are 0.25 s, half of Bounce's 0.5 s length, hence a normalized time of 0.5.
  Step(world, 15);
  EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-4f);
  animator->Play("Bounce");  // already in it: goes on
  EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-4f);
  // Unlike the plain call above, one with an explicit start time restarts the state even though it
  // is already playing.
  animator->Play("Bounce", 0, 0);
  EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0);
  animator->speed = 0.5f;  // 0.5 s at half speed: 60 frames
  // At half speed, 59 frames advance the state by 59/60 * 0.5 = 0.492 s, just short of its end;
  // the 60th completes 0.5 s and the exit transition runs.
  Step(world, 59);
  EXPECT_TRUE(animator->IsInState("Bounce"));
  Step(world);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, OnlyLiveAnimatorsAdvance) {
  animator->Play("Bounce");
  animator->SetEnabled(false);
  // 40 frames would outlast the 30-frame Bounce, so still being in Bounce shows that the disabled
  // component did not advance. The same count is used below for an inactive object.
  Step(world, 40);
  EXPECT_TRUE(animator->IsInState("Bounce"));
  animator->SetEnabled(true);
  animator->GetObject().SetActive(false);
  Step(world, 40);
  EXPECT_TRUE(animator->IsInState("Bounce"));
  animator->GetObject().SetActive(true);
  Step(world, 30);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AMissingStateWarnsOncePerControllerAndName) {
  LogCapture log;
  for (int i = 0; i < 100; ++i) animator->Play("Missing");
  EXPECT_EQ(log.Count(LogType::Warning), 1u);
  EXPECT_TRUE(log.Contains("Animator.Play: state 'Missing' not found on controller 'Screen'"));
  EXPECT_TRUE(animator->IsInState("Idle"));

  // A new name earns the second warning. The other animator then repeats the first name and adds
  // none, because the record of reported names goes with the controller and not with the animator.
  animator->Play("AlsoMissing");
  // Another animator on the same controller has been told already.
  auto* other = world.CreateObject("Other")->AddComponent<Animator>();
  other->SetController(controller.get());
  other->Play("Missing");
  EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST_F(AnimatorTest, WithoutAControllerCallsAreRecordedAndWarnedOnce) {
  auto* bare = world.CreateObject("Bare")->AddComponent<Animator>();
  LogCapture log;
  // Ten rounds of three calls give 30 history entries, but one warning, raised by the first call.
  // Parameters are kept even without a controller that declares them, so the integer reads back as
  // 9, the value of the last round.
  for (int i = 0; i < 10; ++i) {
    bare->Play("Spawn");
    bare->SetInteger("CameraMode", i);
    bare->SetTrigger("FadeIn");
  }
  Step(world, 3);
  EXPECT_EQ(log.Count(LogType::Warning), 1u);
  EXPECT_TRUE(log.Contains("Animator.Play: the animator on 'Bare' has no controller"));
  EXPECT_EQ(bare->history.size(), 30u);
  EXPECT_EQ(bare->GetInteger("CameraMode"), 9);
  EXPECT_EQ(bare->GetCurrentStateName(), "");
}

TEST_F(AnimatorTest, HistoryRecordsCallsAndTransitionsWithTheirTime) {
  // Six frames put the clock at 6/60 = 0.1 s, the time expected on the first entry. The seventh
  // frame runs the transition to Combat, since CameraMode is 2 by then, and the calls after it
  // carry 7/60 s.
  Step(world, 6);
  animator->SetInteger("CameraMode", 2);
  animator->SetBool("IsDead", false);
  animator->SetFloat("MoveSpeed", 0.25f);
  Step(world);
  animator->Play("Bounce");
  animator->SetTrigger("FadeIn");
  EXPECT_EQ(History(),
            (std::vector<std::string>{"SetInteger:CameraMode=2", "SetBool:IsDead=false", "SetFloat:MoveSpeed=0.25",
                                      "Transition:Idle->Combat", "Play:Bounce", "SetTrigger:FadeIn"}));
  EXPECT_NEAR(animator->history.front().time, 0.1, 1e-6);
  EXPECT_NEAR(animator->history.back().time, 7.0 / 60, 1e-6);

  // The history already holds six entries, so these calls go past the limit by 16. The size has to
  // stop at the limit exactly.
  for (size_t i = 0; i < Animator::historyLimit + 10; ++i) animator->SetTrigger("FadeIn");
  EXPECT_EQ(animator->history.size(), Animator::historyLimit);
}

TEST(AnimatorWorlds, EachNewWorldGetsItsOwnFrameStep) {
  auto controller = Controller(screenController);
  for (int round = 0; round < 3; ++round) {
    // The old world is freed at the end of each round. Anything remembered by world address could
    // take the new one for a world already set up, and its animators would then stand still.
    // Leaving Bounce after exactly 30 frames proves that they advance.
    auto world = std::make_unique<World>();  // may reuse the address of the last one
    auto* animator = world->CreateObject("A")->AddComponent<Animator>();
    animator->SetController(controller.get());
    animator->Play("Bounce");
    Step(*world, 30);
    EXPECT_TRUE(animator->IsInState("Idle")) << "round " << round;
  }
}

TEST(AnimatorControllerLoad, BadContentNamesTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message gives the file, the place in the JSON with zero-based indexes, and the reason.
  // For example, transitions[0].conditions[0].value points at 1.5 given for an int parameter.
  const std::vector<Case> cases = {
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "animators/Bad.json: transitions[0].to: unknown state 'B'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "X", "mode": "true"}]}]})",
       "animators/Bad.json: transitions[0].conditions[0].parameter: unknown parameter 'X'"},
      {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "N", "mode": "true"}]}]})",
       "animators/Bad.json: transitions[0].conditions[0].mode: mode 'true' does not suit the int parameter 'N'"},
      {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "N", "mode": "equals", "value": 1.5}]}]})",
       "animators/Bad.json: transitions[0].conditions[0].value: expected a 32-bit integer"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "animators/Bad.json: transitions[0]: a transition needs conditions or an exit time"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})",
       "animators/Bad.json: states[1].name: state 'A' is listed twice"},
      {R"({"states": [{"length": 1}]})", "animators/Bad.json: states[0]: missing \"name\""},
      {R"({"parameters": [{"name": "P", "type": "vector"}]})",
       "animators/Bad.json: parameters[0].type: unknown type 'vector'"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "animators/Bad.json: defaultState: unknown state 'B'"},
      {R"({"states": [{"name": "A", "lenght": 1}]})", "animators/Bad.json: states[0].lenght: unknown key"},
      {R"([1, 2])", "animators/Bad.json: top level: expected an object"},
  };
  for (const Case& c : cases) {
    try {
      Controller(c.text, "animators/Bad.json");
      // Reached when the load did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << "loaded: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  auto good = Controller(screenController);
  EXPECT_EQ(good->name, "Screen");
  // The default state is stored as an index into states, not as a name, so the lookup goes through
  // that index.
  EXPECT_EQ(good->states.at(static_cast<size_t>(good->defaultState)).name, "Idle");
}

}  // namespace
}  // namespace qd::test
