/*
 * Checks QFCombatTimer, first by setting the time left directly and then by letting frames run it
 * down. SetTimer fixes the full time and refills the display, UpdateTimer moves the text, the
 * slider and the warning, and frames count down while the component is enabled. Running past zero
 * does not stop it, so ending the turn is up to its user.
 */
#include <gtest/gtest.h>

#include "combat/QFCombatTimer.h"
#include "combat/QFTriviaCombatTestWorld.h"

namespace qd::combat_test {
namespace {

struct QFCombatTimerTest : ::testing::Test {
  World world;
  Ref<QFCombatTimer> countdown;
  Ref<Text> text;
  Ref<Slider> slider;
  Ref<Object> warning;

  void SetUp() override {
    RegisterTypesOnce();
    Object* object = world.CreateObject("Countdown");
    countdown = object->AddComponent<QFCombatTimer>();
    text = world.CreateObject("Seconds", nullptr, &object->GetTransform())->AddComponent<Text>();
    slider = world.CreateObject("Bar", nullptr, &object->GetTransform())->AddComponent<Slider>();
    warning = world.CreateObject("Warning", nullptr, &object->GetTransform());
    countdown->timeText = text;
    countdown->timeSlider = slider;
    countdown->timeWarning = warning;
    // Disabled, so that frames do not take time off while a test sets the values itself.
    countdown->SetEnabled(false);
    world.Frame(1.0f / 60.0f);
  }
};

TEST_F(QFCombatTimerTest, TextSliderAndWarningFollowTheTimeLeft) {
  struct Case {
    float left;
    const char* text;
    float slider;
    bool warning;
  };
  const std::vector<Case> cases{
      {10, "10 sec", 10, false},     {9.5f, "10 sec", 9.5f, false},  // halves go to the even neighbour
      {8.5f, "8 sec", 8.5f, false},  {5, "5 sec", 5, false},         // exactly half is not below half
      {4.99f, "5 sec", 4.99f, true}, {2.5f, "2 sec", 2.5f, true},   {0.51f, "1 sec", 0.51f, true},
      {0.5f, "0 sec", 0.5f, true},   {-0.7f, "0 sec", 0, true},  // never below 0; the slider keeps inside its range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // Refills for each case, because the warning depends on the share of this full time: it shows
    // below 5 of 10.
    countdown->SetTimer(10);
    EXPECT_EQ(text->text, "10 sec");
    EXPECT_FLOAT_EQ(slider->GetMaxValue(), 10);
    EXPECT_FLOAT_EQ(slider->GetValue(), 10);
    countdown->UpdateTimer(c.left);
    EXPECT_EQ(text->text, c.text);
    EXPECT_FLOAT_EQ(slider->GetValue(), c.slider);
    EXPECT_EQ(warning->IsActiveSelf(), c.warning);
  }
}

TEST_F(QFCombatTimerTest, CountsDownScaledTimeOnlyWhileEnabledAndNeverEndsByItself) {
  countdown->SetTimer(10);
  test::Step(world, 60);
  EXPECT_FLOAT_EQ(countdown->timer, 10) << "a disabled countdown stands";

  countdown->SetEnabled(true);
  // 60 frames at 1/60 s take 1 s off, from 10 to 9.
  test::Step(world, 60);
  EXPECT_NEAR(countdown->timer, 9, 1e-4);
  EXPECT_EQ(text->text, "9 sec");

  world.time.timeScale = 0;
  test::Step(world, 60);
  EXPECT_NEAR(countdown->timer, 9, 1e-4) << "time scale 0 stops it";
  world.time.timeScale = 1;

  test::Step(world, 239);  // 5.0167 s left
  EXPECT_FALSE(warning->IsActiveSelf());
  // Two frames, since one would land on 5 s, the threshold itself, where rounding could tip the
  // check.
  test::Step(world, 2);  // 4.983 s left
  EXPECT_TRUE(warning->IsActiveSelf());

  // 400 frames are 6.67 s, so the time left goes to about -1.68 while the text and the slider stop
  // at 0.
  test::Step(world, 400);
  EXPECT_LT(countdown->timer, 0);
  EXPECT_TRUE(countdown->IsEnabled());
  EXPECT_EQ(text->text, "0 sec");
  EXPECT_FLOAT_EQ(slider->GetValue(), 0);
}

}  // namespace
}  // namespace qd::combat_test
