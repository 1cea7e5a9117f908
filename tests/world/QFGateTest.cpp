/*
 * Puts an exit gate in a simulated level and checks that it ends the level at most once. The tests
 * build an object with a trigger, an animator and the gate, then step the world so the gate can
 * set itself up before bodies enter and physics runs. Results come from the play records of the
 * animators and the active state of the level-complete object. UnlockGate has to come before the
 * entry, because a closed gate does not react.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/data/TypeBuilder.h"
#include "world/LevelObjectTestWorld.h"
#include "world/QFGate.h"

namespace qd::test {
namespace {

struct GateFixture : ::testing::Test {
  LevelObjectTestWorld w;
  QFGate* gate = nullptr;
  Animator* gateAnimator = nullptr;
  SphereCollider* volume = nullptr;

  void SetUp() override {
    Object* object = w.MakeObject("Gate", {10, 0, 0});
    volume = LevelObjectTestWorld::AddTrigger(object, 1);
    gateAnimator = object->AddComponent<Animator>();
    gate = object->AddComponent<QFGate>();
    // This step gives the gate its start-up, which leaves the trigger disabled, so the fixture
    // tests begin with a closed gate.
    w.Step();
  }

  // A total since the world was made, not a difference. It can be compared with 0 or 1 because
  // gtest builds a new fixture, and so a new level, for each test.
  size_t Summaries() const { return LevelObjectTestWorld::Count(*w.levelCompleteAnimator, "Play:Intro"); }
  size_t FadeOuts() const { return LevelObjectTestWorld::Count(*w.crossFade, "Play:FadeOut"); }
};

TEST_F(GateFixture, AClosedGateIgnoresTheHero) {
  EXPECT_FALSE(volume->IsEnabled()) << "switched off before the first tick";
  w.MoveHero({10, 0, 0});
  w.StepToPhysics();
  w.Step(10);
  EXPECT_FALSE(gate->isOpen);
  EXPECT_FALSE(w.levelComplete->IsActiveSelf());
  EXPECT_EQ(Summaries(), 0u);
  EXPECT_EQ(FadeOuts(), 0u);
}

// Any body ends the level, the hero or not, and only the first one.
TEST(Gate, AnOpenGateEndsTheLevelOnceForTheFirstBody) {
  struct Case {
    const char* name;
    int bodies;  // walking in together in one physics step
    bool hero;
  };
  const std::vector<Case> cases = {
      {"the hero", 0, true},
      {"a body that is not the hero", 1, false},
      {"two bodies at once", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelObjectTestWorld fresh;  // a gate is used once: a level of its own for each case
    Object* object = fresh.MakeObject("Gate", {10, 0, 0});
    SphereCollider* trigger = LevelObjectTestWorld::AddTrigger(object, 1);
    Animator* opening = object->AddComponent<Animator>();
    QFGate* exit = object->AddComponent<QFGate>();
    fresh.Step();

    exit->UnlockGate();
    EXPECT_TRUE(exit->isOpen);
    EXPECT_TRUE(trigger->IsEnabled());
    EXPECT_EQ(LevelObjectTestWorld::Count(*opening, "Play:Open"), 1u);
    std::vector<Object*> walkers;
    // Walkers begin 30 units from the gate and get a step there, so the later move is a real entry
    // and not a start inside the trigger.
    for (int i = 0; i < c.bodies; ++i) walkers.push_back(fresh.MakeBody("Walker", {40, 0, 0}));
    fresh.Step();
    if (c.hero) fresh.MoveHero({10, 0, 0});
    for (Object* walker : walkers) walker->GetTransform().SetPosition({10.2f, 0, 0});
    fresh.StepToPhysics();
    EXPECT_TRUE(fresh.levelComplete->IsActiveSelf());
    EXPECT_EQ(LevelObjectTestWorld::Count(*fresh.levelCompleteAnimator, "Play:Intro"), 1u);
    EXPECT_EQ(LevelObjectTestWorld::Count(*fresh.crossFade, "Play:FadeOut"), 1u);
    EXPECT_FALSE(trigger->IsEnabled()) << "used";

    // Out and back in: nothing more.
    fresh.MoveHero(LevelObjectTestWorld::heroHome);
    // The walkers go out and stay out; in every case it is the hero who comes back. The totals
    // below must still be 1.
    for (Object* walker : walkers) walker->GetTransform().SetPosition({40, 0, 0});
    fresh.StepToPhysics();
    fresh.MoveHero({10, 0, 0});
    fresh.StepToPhysics();
    EXPECT_EQ(LevelObjectTestWorld::Count(*fresh.levelCompleteAnimator, "Play:Intro"), 1u);
    EXPECT_EQ(LevelObjectTestWorld::Count(*fresh.crossFade, "Play:FadeOut"), 1u);
  }
}

TEST_F(GateFixture, UnlockingReachesTheGateByName) {
  const OperationInfo* unlock = gate->Type().FindOperation("UnlockGate");
  ASSERT_NE(unlock, nullptr);
  // UnlockGate takes no argument, so an empty OpArg is passed.
  unlock->call(*gate, OpArg{});
  EXPECT_TRUE(gate->isOpen);
  EXPECT_EQ(LevelObjectTestWorld::Count(*gateAnimator, "Play:Open"), 1u);
  w.MoveHero({10, 0, 0});
  w.StepToPhysics();
  EXPECT_EQ(Summaries(), 1u);
  EXPECT_EQ(FadeOuts(), 1u);
}

}  // namespace
}  // namespace qd::test
