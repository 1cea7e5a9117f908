/*
 * Checks a spike trap in two separate respects: the timed up and down animation, and the harm done
 * to a hero who enters its trigger. The cycle is read from the time-stamped animator history, the
 * harm from the hero's state and the records of panel, sound and haptics. Entering hurts whatever
 * the spikes show, so the damage tests need not wait for the cycle. Tables of cases share one
 * world, which is why traps are destroyed or set apart and the hero is reset between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/LevelObjectTestWorld.h"
#include "world/QFTrap.h"

namespace qd::test {
namespace {

struct TrapFixture : ::testing::Test {
  LevelObjectTestWorld w;

  QFTrap* MakeTrap(Vector3 position, bool withAnimator = true) {
    Object* object = w.MakeObject("Spikes", position);
    LevelObjectTestWorld::AddTrigger(object, 0.6f);
    auto* trap = object->AddComponent<QFTrap>();
    // Without this link the trap runs no cycle but still hurts. It is made before the first step,
    // when the cycle is scheduled.
    if (withAnimator) trap->animator = object->AddComponent<Animator>();
    return trap;
  }

  // The hero walks out of every trap and comes back as given.
  void ResetHero(int32_t health, float invinsible, bool isDead) {
    // The hero leaves and physics runs before the fields are set, so nothing that happens on the
    // way out can alter the values the case asks for.
    w.MoveHero(LevelObjectTestWorld::heroHome);
    w.StepToPhysics();
    w.hero->health = health;
    w.hero->invinsible = invinsible;
    w.hero->isDead = isDead;
    w.hero->lastHitBy = "na";
    w.agent->isStopped = false;
    w.services.Haptics().ClearRequests();
  }
};

TEST_F(TrapFixture, SpikesStartDownAndCycleOnTheirTimes) {
  struct Step {
    std::string what;
    double at;  // [s after the first tick]
  };
  struct Case {
    const char* name;
    float downTime;
    float upTime;
    bool animator;
    // Times add up from the down time: with 3 and 2 they are 3, 5, 8, 10 and 13. The window of
    // 13.25 s takes in the fifth change but not the next, due at 15 s, or at 13.5 s for the quick
    // spikes.
    std::vector<Step> expected;  // within the first 13.25 s
  };
  const std::vector<Case> cases = {
      {"defaults: 3 s down, 2 s up",
       3,
       2,
       true,
       {{"Play:SpikesUp", 3},
        {"Play:SpikesDown", 5},
        {"Play:SpikesUp", 8},
        {"Play:SpikesDown", 10},
        {"Play:SpikesUp", 13}}},
      {"quick spikes",
       4,
       0.5f,
       true,
       {{"Play:SpikesUp", 4},
        {"Play:SpikesDown", 4.5},
        {"Play:SpikesUp", 8.5},
        {"Play:SpikesDown", 9},
        {"Play:SpikesUp", 13}}},
      {"no animator: no cycle", 3, 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFTrap* trap = MakeTrap({10, 0, 0}, c.animator);
    trap->spikeDownTime = c.downTime;
    trap->spikeUpTime = c.upTime;
    w.Step();
    const double started = w.world.time.time;
    EXPECT_EQ(trap->IsInvoking("SpikesUp"), c.animator);
    while (w.world.time.time < started + 13.25) w.Step();

    std::vector<Step> seen;
    // The history holds world time, so the start of this case is subtracted. A trap without an
    // animator has no history to read and leaves the list empty.
    if (c.animator)
      for (const auto& entry : trap->animator->history) seen.push_back({entry.what, entry.time - started});
    // Stops the test on a mismatch, because the loop below indexes both lists by the same number.
    ASSERT_EQ(seen.size(), c.expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].what, c.expected[i].what) << i;
      EXPECT_NEAR(seen[i].at, c.expected[i].at, 1e-3) << i;
    }
    // The next trap stands at the same place, so this one is removed first.
    w.world.Destroy(&trap->GetObject());
    w.Step();
  }
}

TEST_F(TrapFixture, HurtsAndHaltsAHeroThatCanBeHurt) {
  struct Case {
    const char* name;
    float invinsible;
    bool isDead;
    bool vibrations;
    bool hurt;
    size_t heavyPulses;
  };
  const std::vector<Case> cases = {
      {"a hero that can be hurt", 0, false, true, true, 1},
      {"no pulse with vibrations off", 0, false, false, true, 0},
      {"an invulnerable hero, just after a spawn", 0.5f, false, true, false, 0},
      {"a dead hero", 0, true, true, false, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFSettings::VibrationsEnabled = c.vibrations;
    ResetHero(100, c.invinsible, c.isDead);
    // Earlier traps stay in the world, so each case gets its own spot at 10, 20, 30 or 40.
    x += 10;
    QFTrap* trap = MakeTrap({x, 0, 0});
    trap->damage = 5;
    // These records run on through all cases, so the counts taken here are subtracted after the
    // hit.
    const size_t hurtsBefore = LevelObjectTestWorld::Count(*w.heroAnimator, "Play:HurtWorld");
    const size_t flashesBefore = LevelObjectTestWorld::Count(*w.panelFlash, "Play:SliderFlashShow");
    const size_t soundsBefore = w.Played("hurt");

    w.MoveHero({x + 0.8f, 0, 0});
    w.StepToPhysics();
    const double hitAt = w.world.time.time;
    EXPECT_EQ(w.hero->health, c.hurt ? 95 : 100);
    EXPECT_EQ(w.hero->lastHitBy, c.hurt ? "spike" : "na");
    EXPECT_EQ(LevelObjectTestWorld::Count(*w.heroAnimator, "Play:HurtWorld") - hurtsBefore, c.hurt ? 1u : 0u);
    EXPECT_EQ(LevelObjectTestWorld::Count(*w.panelFlash, "Play:SliderFlashShow") - flashesBefore, c.hurt ? 1u : 0u);
    EXPECT_EQ(w.Played("hurt") - soundsBefore, c.hurt ? 1u : 0u);
    EXPECT_EQ(w.HapticList(), std::vector<HapticImpact>(c.heavyPulses, HapticImpact::Heavy));

    // The hero stands still for 0.2 s of scaled time, then may walk on.
    EXPECT_EQ(w.agent->isStopped, c.hurt);
    // Ends 1 ms short of 0.2 s, so rounding in the summed step times cannot bring the step that
    // frees the hero into the loop. For a hero who was not hurt, the loop checks that he is never
    // halted.
    while (w.world.time.time < hitAt + 0.2 - 1e-3) {
      EXPECT_EQ(w.agent->isStopped, c.hurt) << "at " << w.world.time.time - hitAt << " s";
      w.Step();
    }
    EXPECT_FALSE(w.agent->isStopped);
  }
}

TEST_F(TrapFixture, EveryEntryHurtsWhateverTheSpikesShow) {
  // With no animator the spikes never rise, yet the default damage of 5 leaves 95, 90 and 85
  // health after the three entries.
  MakeTrap({10, 0, 0}, false);
  for (int entry = 1; entry <= 3; ++entry) {
    w.MoveHero({10.8f, 0, 0});
    w.StepToPhysics();
    w.Step(30);  // standing in it hurts no more
    EXPECT_EQ(w.hero->health, 100 - 5 * entry);
    // Going out is what makes the next move a new entry.
    w.MoveHero(LevelObjectTestWorld::heroHome);
    w.StepToPhysics();
  }
}

TEST_F(TrapFixture, AFatalHitReportsTheSpikeAsTheKiller) {
  QFTrap* trap = MakeTrap({10, 0, 0});
  trap->damage = 8;
  w.hero->health = 5;
  w.MoveHero({10.8f, 0, 0});
  w.StepToPhysics();
  // A damage of 8 against 5 health would give -3; health stops at 0.
  EXPECT_EQ(w.hero->health, 0);
  EXPECT_TRUE(w.hero->isDead);
  ASSERT_EQ(w.CountEvents("Level Failed"), 1u);
  // The failure must be the latest event, and the killer its last parameter, for these checks to
  // hold.
  const AppEventsService::Params& params = w.events.back().params;
  ASSERT_FALSE(params.empty());
  EXPECT_EQ(params.back(), (std::pair<std::string, std::string>{"KilledBy", "spike"}));
}

}  // namespace
}  // namespace qd::test
