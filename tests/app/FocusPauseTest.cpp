/*
 * Drives the focus pause with short scripts of focus changes and taps, checking the time scale and
 * which input reaches the game. Losing focus sets the scale to 0, and only a press after focus has
 * returned lifts the freeze.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FocusPause.h"
#include "platform/time/Time.h"

namespace qd::test {
namespace {

// Steps: 'L' focus lost, 'G' focus gained, 'P' press, 'R' release. `passed` lists, for each
// press and release in order, whether the game sees it.
TEST(FocusPauseTest, FreezesUntilATapAfterFocusReturnsAndRestoresTheScaleItHad) {
  struct Case {
    std::string name;
    float scale;
    std::string steps;
    std::vector<bool> passed;
    float finalScale;
    bool frozen;
  };
  // In "LGPRPR" at scale 0.5, L sets the scale to 0 and G leaves it there. The first P restores
  // 0.5 and is withheld together with its R; the second pair passes.
  const std::vector<Case> cases{
      {"running as usual", 1, "PR", {true, true}, 1, false},
      {"away", 1, "L", {}, 0, true},
      {"taps while away do nothing", 1, "LPR", {false, false}, 0, true},
      {"focus back waits for a tap", 1, "LG", {}, 0, true},
      {"the tap continues and is not played", 0.5f, "LGPRPR", {false, false, true, true}, 0.5f, false},
      {"a paused game stays paused", 0, "LGPR", {false, false}, 0, false},
      {"losing focus twice keeps the first scale", 1, "LGLGPR", {false, false}, 1, false},
      {"a finger down when focus goes is not released into the game",
       1,
       "PLRGPR",
       {true, false, false, false},
       1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time time;
    time.timeScale = c.scale;
    FocusPause pause;
    std::vector<bool> passed;
    for (char step : c.steps) {
      if (step == 'L') pause.FocusLost(time);
      if (step == 'G') pause.FocusGained();
      // Press and Release return true when they withhold the input, hence the negation.
      if (step == 'P') passed.push_back(!pause.Press(time));
      if (step == 'R') passed.push_back(!pause.Release());
    }
    EXPECT_EQ(passed, c.passed);
    EXPECT_FLOAT_EQ(time.timeScale, c.finalScale);
    EXPECT_EQ(pause.IsFrozen(), c.frozen);
  }
}

TEST(FocusPauseTest, AScaleTheGameSetWhileFrozenIsKept) {
  Time time;
  FocusPause pause;
  pause.FocusLost(time);
  time.timeScale = 0.25f;  // real-time work (a tutorial's typing) may set it meanwhile
  pause.FocusGained();
  // The press is still withheld, but the stored scale of 1 must not overwrite the 0.25 set
  // meanwhile.
  EXPECT_TRUE(pause.Press(time));
  EXPECT_FLOAT_EQ(time.timeScale, 0.25f);
}

}  // namespace
}  // namespace qd::test
