#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/RegisterGameTypes.h"
#include "common/Recorder.h"
#include "platform/widgets/Text.h"
#include "ui/TextTypingEffect.h"

namespace qd::test {
namespace {

const std::string twenty = "ABCDEFGHIJKLMNOPQRST";

// A label with a typing effect at the default 0.05 s between letters, past its first frame.
// Frames are 1/60 s: the first letter comes 18 frames after a typing starts, then one every 3.
class TextTypingEffectTest : public ::testing::Test {
 protected:
  void MakeLabel(const std::string& text) {
    static const bool registered = [] {
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    Object* object = world.CreateObject("Message");
    label = object->AddComponent<Text>();
    label->text = text;
    typing = object->AddComponent<TextTypingEffect>();
    Step(world);
  }
  SequenceHandle Type() { return typing->StartSequence(typing->UpdateText(), "UpdateText"); }
  // Steps until `frame` frames have passed since `typed` was set back to 0.
  void StepTo(int frame) {
    for (; typed < frame; ++typed) {
      if (typed + 1 == tapFrame) world.input.QueuePointer(PointerAction::Down, {10, 10});
      Step(world);
      if (typed + 1 == tapFrame) world.input.QueuePointer(PointerAction::Up, {10, 10});
    }
  }

  World world;
  Text* label = nullptr;
  TextTypingEffect* typing = nullptr;
  int typed = 0;
  int tapFrame = -1;
};

class TextTypingTimeScaleTest : public TextTypingEffectTest, public ::testing::WithParamInterface<float> {};

TEST_P(TextTypingTimeScaleTest, TwentyLettersTakeOnePointThreeSecondsOfRealTime) {
  MakeLabel(twenty);
  EXPECT_EQ(label->text, "");  // captured and cleared at start-up
  world.time.timeScale = GetParam();
  const SequenceHandle handle = Type();
  struct Check {
    int frame;
    size_t shown;
    bool running;
  };
  // 0.3 s, then a letter and a 0.05 s pause each: the last pause ends at 1.3 s = 78 frames.
  for (const Check& c : std::vector<Check>{{17, 0, true},
                                           {18, 1, true},
                                           {20, 1, true},
                                           {21, 2, true},
                                           {75, 20, true},
                                           {77, 20, true},
                                           {78, 20, false}}) {
    StepTo(c.frame);
    EXPECT_EQ(label->text, twenty.substr(0, c.shown)) << "frame " << c.frame;
    EXPECT_EQ(handle.IsRunning(), c.running) << "frame " << c.frame;
  }
}

INSTANTIATE_TEST_SUITE_P(RunningOrFrozen, TextTypingTimeScaleTest, ::testing::Values(1.0f, 0.0f));

TEST_F(TextTypingEffectTest, TypesOneCharacterPerStepKeepingWideCharactersWhole) {
  struct Case {
    std::string text;
    std::vector<std::string> steps;  // the label after each letter
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"Hi", {"H", "Hi"}},
      // Two bytes, four bytes (outside the Basic Multilingual Plane), three bytes.
      {"é😀€", {"é", "é😀", "é😀€"}},
      {"😀a", {"😀", "😀a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MakeLabel(c.text);
    typed = 0;
    const SequenceHandle handle = Type();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      StepTo(18 + 3 * static_cast<int>(i));
      EXPECT_EQ(label->text, c.steps[i]);
    }
    StepTo(18 + 3 * static_cast<int>(c.steps.size()) - 1);
    EXPECT_TRUE(handle.IsRunning());
    StepTo(18 + 3 * static_cast<int>(c.steps.size()));
    EXPECT_FALSE(handle.IsRunning());
  }
}

TEST_F(TextTypingEffectTest, ATapShowsTheWholeTextAtTheNextLetter) {
  struct Case {
    const char* label;
    int tapFrame;
    int wholeAt;  // first frame showing the whole text; the typing ends there
  };
  for (const Case& c : std::vector<Case>{{"during the first wait", 6, 18},
                                         {"in the frame of the first letter", 18, 18},
                                         {"after two letters", 22, 24}}) {
    SCOPED_TRACE(c.label);
    MakeLabel(twenty);
    typed = 0;
    tapFrame = c.tapFrame;
    const SequenceHandle handle = Type();
    StepTo(c.wholeAt - 1);
    EXPECT_NE(label->text, twenty);
    EXPECT_TRUE(handle.IsRunning());
    StepTo(c.wholeAt);
    EXPECT_EQ(label->text, twenty);
    EXPECT_FALSE(handle.IsRunning());
  }
}

TEST_F(TextTypingEffectTest, ATapBetweenTypingsSkipsTheNextOne) {
  MakeLabel("Hi");
  const SequenceHandle first = Type();
  StepTo(24);
  ASSERT_FALSE(first.IsRunning());
  tapFrame = 30;  // no typing runs
  StepTo(40);
  tapFrame = -1;

  label->text.clear();
  typed = 0;
  const SequenceHandle second = Type();
  StepTo(17);
  EXPECT_EQ(label->text, "");
  StepTo(18);
  EXPECT_EQ(label->text, "Hi");
  EXPECT_FALSE(second.IsRunning());

  // The tap was used up: the next typing goes letter by letter.
  label->text.clear();
  typed = 0;
  const SequenceHandle third = Type();
  StepTo(18);
  EXPECT_EQ(label->text, "H");
  EXPECT_TRUE(third.IsRunning());
}

}  // namespace
}  // namespace qd::test
