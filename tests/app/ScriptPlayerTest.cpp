/*
 * Parses scripts of timed actions and plays them against a small World, checking the frame each
 * action lands in and what is logged when one cannot be carried out. Parse rejects a malformed
 * script as a whole by throwing, while trouble during play is logged and the next action still
 * runs. Playing takes two steps per frame, in this order: QueueFrameInput with the time the frame
 * will reach, then RunFrameActions, which the fixture calls from the world's Input stage. Calls
 * reach a ScriptTarget component through its registered name, and it records them with the frame
 * number.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"

namespace qd {
namespace {

// What a script call reaches: records the frame of each call.
class ScriptTarget : public Component {
 public:
  // Not owned, so the vector has to outlive the calls. While it is null, Record drops them.
  std::vector<std::string>* calls = nullptr;
  void First() { Record("First"); }
  void Second() { Record("Second"); }
  // Throws without recording, so a failing call leaves a trace only in the log.
  void Boom() { throw std::runtime_error("boom"); }
  // Exists for its parameter: a script call carries no argument, so calling this one has to be
  // refused.
  void Take(int32_t) { Record("Take"); }

 private:
  void Record(const char* name) {
    // Gives entries such as "First@1", name and frame together, so one comparison checks order and
    // timing.
    if (calls) calls->push_back(std::string(name) + "@" + std::to_string(GetTime().frameCount));
  }
};

// Scripts find the class by this string and not by its C++ name. It has to be registered before a
// call is played, which SetUp takes care of.
void RegisterScriptTarget() {
  TypeBuilder<ScriptTarget>("ScriptPlayerTestTarget")
      .Op("First", &ScriptTarget::First)
      .Op("Second", &ScriptTarget::Second)
      .Op("Boom", &ScriptTarget::Boom)
      .Op("Take", &ScriptTarget::Take);
}

// Gives the error text, or "accepted" when nothing was thrown. No expected error starts with that
// word, so a line wrongly let through fails the comparison.
std::string ParseError(const std::string& text) {
  try {
    ScriptPlayer::Parse(text, "play.jsonl");
  } catch (const ScriptPlayer::Error& e) {
    return e.what();
  }
  return "accepted";
}

// The text also mixes a CRLF ending, an empty line, a line of spaces and a last line without a
// line break; none of them may add or lose an action.
TEST(ScriptPlayerParseTest, ReadsEachKindOfAction) {
  const ScriptPlayer player = ScriptPlayer::Parse(
      "{\"t\":1,\"pointer\":\"move\",\"x\":10.5,\"y\":20}\r\n"
      "\n"
      "  \n"
      "{\"t\":2,\"click\":\"Menu/Play\"}\n"
      "{\"t\":3,\"key\":\"F1\"}\n"
      "{\"t\":3,\"key\":\"Escape\",\"action\":\"up\"}\n"
      "{\"t\":4,\"call\":\"QFGameController.NextLevel\"}\n"
      "{\"t\":5,\"answer\":\"wrong\"}",
      "play.jsonl");
  const auto& actions = player.Actions();
  ASSERT_EQ(actions.size(), 6u);
  EXPECT_EQ(actions[0].kind, ScriptPlayer::Kind::Pointer);
  EXPECT_EQ(actions[0].pointer, PointerAction::Move);
  EXPECT_EQ(actions[0].position.x, 10.5f);
  EXPECT_EQ(actions[1].kind, ScriptPlayer::Kind::Click);
  EXPECT_EQ(actions[1].line, 4) << "blank lines count";
  EXPECT_EQ(actions[1].target, "Menu/Play");
  EXPECT_EQ(actions[2].key, KeyCode::F1);
  // Without "action" a key is a Press, a step of its own beside down and up.
  EXPECT_EQ(actions[2].keyStep, ScriptPlayer::KeyStep::Press);
  EXPECT_EQ(actions[3].keyStep, ScriptPlayer::KeyStep::Up);
  EXPECT_EQ(actions[4].target, "QFGameController.NextLevel");
  EXPECT_EQ(actions[5].kind, ScriptPlayer::Kind::Answer);
  EXPECT_FALSE(actions[5].correct);
}

TEST(ScriptPlayerParseTest, AMalformedLineIsNamedWithItsPlace) {
  struct Case {
    std::string line;
    std::string error;  // how the message starts, or a part of it after the place
  };
  const std::vector<Case> cases = {
      {"{\"t\":1,,}", "play.jsonl:2:8: "},
      {"[1,2]", "play.jsonl:2: expected an object"},
      {"{\"click\":\"A\"}", "play.jsonl:2: no \"t\""},
      {"{\"t\":\"soon\",\"click\":\"A\"}", "play.jsonl:2: \"t\" should be a number"},
      {"{\"t\":-1,\"click\":\"A\"}", "play.jsonl:2: \"t\" should not be negative"},
      {"{\"t\":1}", "play.jsonl:2: no action"},
      {"{\"t\":1,\"click\":\"A\",\"call\":\"B.C\"}", "play.jsonl:2: one action per line"},
      {"{\"t\":1,\"click\":\"A\",\"x\":1}", "play.jsonl:2: unknown member \"x\""},
      {"{\"t\":1,\"click\":\"\"}", "play.jsonl:2: \"click\" should be a non-empty string"},
      {"{\"t\":1,\"pointer\":\"press\",\"x\":1,\"y\":1}", "play.jsonl:2: \"pointer\" should be"},
      {"{\"t\":1,\"pointer\":\"down\",\"x\":1}", "play.jsonl:2: no \"y\""},
      {"{\"t\":1,\"key\":\"F99\"}", "play.jsonl:2: unknown key \"F99\""},
      {"{\"t\":1,\"key\":\"F1\",\"action\":\"tap\"}", "play.jsonl:2: \"action\" should be down or up"},
      {"{\"t\":1,\"call\":\"NoOperation\"}", "play.jsonl:2: \"call\" should be \"Class.Operation\""},
      {"{\"t\":1,\"call\":\"Class.\"}", "play.jsonl:2: \"call\" should be \"Class.Operation\""},
      {"{\"t\":1,\"answer\":\"maybe\"}", "play.jsonl:2: \"answer\" should be correct or wrong"},
  };
  for (const Case& c : cases) {
    const std::string error = ParseError("{\"t\":0,\"click\":\"Fine\"}\n" + c.line + "\n");
    // rfind from position 0 can match only at the start, so this is a starts-with check.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.line << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterScriptTarget(); }

  // Steps frames the way the headless runner does.
  void Play(const std::string& script, int frames) {
    // Each test plays at most one script, because a further call would add the Input stage to the
    // same world again.
    player = ScriptPlayer::Parse(script, "play.jsonl");
    // Input is sampled right after the script's actions, inside the frame, since "down" is true
    // only in the frame of the press.
    world.AddStage(FrameStage::Input, [this](World& w) {
      player.RunFrameActions(w);
      pointerDown.push_back(w.input.GetPointerDown());
      keyDown.push_back(w.input.GetKeyDown(KeyCode::F1));
      keyHeld.push_back(w.input.GetKey(KeyCode::F1));
    });
    for (int i = 0; i < frames; ++i) {
      // The world's clock has not advanced yet, so the step is added to get the time the coming
      // frame will reach. The step is computed as a float and then widened, to match the one given
      // to Frame.
      player.QueueFrameInput(world, world.time.realtimeSinceStartup + static_cast<double>(1.0f / 60.0f));
      world.Frame(1.0f / 60.0f);
    }
  }

  ScriptTarget* AddTarget() {
    auto* target = world.CreateObject("Target")->AddComponent<ScriptTarget>();
    target->calls = &calls;
    return target;
  }

  World world;
  ScriptPlayer player;
  test::LogCapture log;
  std::vector<std::string> calls;
  std::vector<bool> pointerDown, keyDown, keyHeld;  // per frame, index 0 = frame 1
};

// Frames end at about 0.0167, 0.0333 and 0.05 s, so the key at 0.02 s lands in frame 2 although it
// is second in the file. A rounding slip would push the pointer to frame 4.
TEST_F(ScriptPlayerTest, InputArrivesInTheFirstFrameThatReachesItsTime) {
  // 0.05 s is exactly frame 3; a key without action is held for one frame.
  Play("{\"t\":0.05,\"pointer\":\"down\",\"x\":5,\"y\":5}\n{\"t\":0.02,\"key\":\"F1\"}\n", 5);
  EXPECT_EQ(pointerDown, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(keyDown, (std::vector<bool>{false, true, false, false, false}));
  // Held is true for the same single frame as down, so the player itself let the key go before
  // frame 3.
  EXPECT_EQ(keyHeld, (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(player.PendingCount(), 0u);
}

// The times 0.01 and 0 both fall within frame 1, which ends at 1/60 s. Second therefore runs
// before First, as in the file, although its time is later. The call at 0.02 s waits for frame 2.
TEST_F(ScriptPlayerTest, CallsRunInFileOrderWithinAFrame) {
  AddTarget();
  Play(
      "{\"t\":0.01,\"call\":\"ScriptPlayerTestTarget.Second\"}\n"
      "{\"t\":0,\"call\":\"ScriptPlayerTestTarget.First\"}\n"
      "{\"t\":0.02,\"call\":\"ScriptPlayerTestTarget.First\"}\n"
      "{\"t\":1,\"call\":\"ScriptPlayerTestTarget.First\"}\n",
      2);
  EXPECT_EQ(calls, (std::vector<std::string>{"Second@1", "First@1", "First@2"}));
  // The call at 1 s would be due in frame 60, so it is still waiting after two frames, and that is
  // not logged as trouble.
  EXPECT_EQ(player.PendingCount(), 1u);
  EXPECT_EQ(log.entries.size(), 0u);
}

TEST_F(ScriptPlayerTest, TroubleIsAWarningAndTheScriptGoesOn) {
  struct Case {
    std::string action;
    int targets;
    std::string warning;
  };
  // A call needs exactly one live instance: none and two are both refused, the latter because the
  // script does not say which one is meant.
  const std::vector<Case> cases = {
      {R"("call":"NoSuchClass.First")", 1, "no registered class NoSuchClass"},
      {R"("call":"ScriptPlayerTestTarget.Missing")", 1, "has no operation Missing"},
      {R"("call":"ScriptPlayerTestTarget.Take")", 1, "takes an argument"},
      {R"("call":"ScriptPlayerTestTarget.First")", 0, "no live ScriptPlayerTestTarget"},
      {R"("call":"ScriptPlayerTestTarget.First")", 2, "2 live ScriptPlayerTestTarget instances"},
      {R"("click":"Nowhere/Button")", 0, "click 'Nowhere/Button': no such active object"},
      {R"("answer":"correct")", 0, "answer correct: no combat is on"},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the number of live targets equal to the one in the table.
    World fresh;
    std::vector<std::string> called;
    for (int i = 0; i < c.targets; ++i) fresh.CreateObject("Target")->AddComponent<ScriptTarget>()->calls = &called;
    ScriptPlayer script = ScriptPlayer::Parse("{\"t\":0," + c.action + "}\n", "play.jsonl");
    test::LogCapture capture;
    // The two steps are called directly, with no world frame around them. A time of 1/60 s is past
    // the t of 0, so the action is due at once.
    script.QueueFrameInput(fresh, 1.0 / 60);
    script.RunFrameActions(fresh);
    ASSERT_EQ(capture.entries.size(), 1u) << c.action;
    EXPECT_EQ(capture.entries[0].type, LogType::Warning);
    EXPECT_NE(capture.entries[0].message.find(c.warning), std::string::npos) << capture.entries[0].message;
    EXPECT_NE(capture.entries[0].message.find("play.jsonl:1"), std::string::npos) << capture.entries[0].message;
    // With two instances neither may be called, not even the first one found.
    EXPECT_TRUE(called.empty()) << c.action;
  }
}

// The exception must stay within its own action: it is logged under the operation's name, and
// First, due in the same frame, still runs.
TEST_F(ScriptPlayerTest, AFailingCallIsReportedAsThatOperation) {
  AddTarget();
  Play("{\"t\":0,\"call\":\"ScriptPlayerTestTarget.Boom\"}\n{\"t\":0,\"call\":\"ScriptPlayerTestTarget.First\"}\n", 1);
  ASSERT_EQ(log.Count(LogType::Exception), 1u);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_NE(log.entries[0].stackTrace.find("ScriptPlayerTestTarget.Boom"), std::string::npos)
      << log.entries[0].stackTrace;
  EXPECT_EQ(calls, (std::vector<std::string>{"First@1"}));
}

TEST_F(ScriptPlayerTest, AClickPressesTheWidgetAtThePath) {
  world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  // An object of the root's name comes first but is no root: the path must skip it.
  Object* decoy = world.CreateObject("Decoy");
  // This Menu has no Panel below it, so a search that settled for the first object of that name
  // would lose both clicks.
  world.CreateObject("Menu", nullptr, &decoy->GetTransform())->AddComponent<ScriptTarget>();
  Object* canvas = world.CreateObject("Menu");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  Object* panel = world.CreateObject("Panel", nullptr, &canvas->GetTransform());
  panel->AddComponent<RectTransform>()->Stretch();
  Object* play = world.CreateObject("Play", nullptr, &panel->GetTransform());
  play->AddComponent<RectTransform>();
  play->AddComponent<Image>();
  int clicks = 0;
  play->AddComponent<Button>()->onClick.AddListener([&](const OpArg&) { ++clicks; });
  Object* label = world.CreateObject("Label", nullptr, &panel->GetTransform());
  // The label has no Image or Button to take a click. At its default place it would share the play
  // button's position, and its click could count as a second press there.
  label->AddComponent<RectTransform>()->anchoredPosition = Vector2{200, 300};  // away from the button

  // Both clicks are due in frame 1, so each has to be pressed and released within that frame. One
  // reaches onClick, the other ends in the single warning.
  Play("{\"t\":0,\"click\":\"Menu/Panel/Play\"}\n{\"t\":0,\"click\":\"Menu/Panel/Label\"}\n", 1);
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_NE(log.entries[0].message.find("click 'Menu/Panel/Label': no widget took the click"), std::string::npos)
      << log.entries[0].message;
}

// Menu exists, so the path is found and the missing event system is the only reason left for the
// warning.
TEST_F(ScriptPlayerTest, AClickWithoutAnEventSystemIsAWarning) {
  world.CreateObject("Menu");
  Play("{\"t\":0,\"click\":\"Menu\"}\n", 1);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_NE(log.entries[0].message.find("there is no event system"), std::string::npos) << log.entries[0].message;
}

TEST_F(ScriptPlayerTest, AnswersGoToTheHandlerWhichSaysWhyOneCouldNotBeGiven) {
  std::vector<bool> answers;
  ScriptPlayer script = ScriptPlayer::Parse("{\"t\":0,\"answer\":\"wrong\"}\n{\"t\":0,\"answer\":\"correct\"}\n", "a");
  script.SetAnswerHandler([&](World&, bool correct) {
    answers.push_back(correct);
    return correct ? std::string("no question is waiting for an answer") : std::string();
  });
  script.QueueFrameInput(world, 1.0 / 60);
  script.RunFrameActions(world);
  // Wrong arrives as false and correct as true, in file order.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].type, LogType::Warning);
  // The player puts the action before the handler's reason and the place after it; "a" is the
  // script name passed to Parse.
  EXPECT_EQ(log.entries[0].message, "answer correct: no question is waiting for an answer (a:2)");
}

}  // namespace
}  // namespace qd
