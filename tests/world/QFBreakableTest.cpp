/*
 * Breaks pots by real trigger contact and checks what follows: kill-once behaviour, sound,
 * haptics, analytics, copied drops and the delayed switch-off of the navigation obstacle. The
 * pattern is to build a pot in the level scene, place the hero 0.8 from it and run up to the next
 * physics step, since that step delivers the contact. The pot's trigger (0.6) and the hero's ball
 * (0.5) touch below 1.1. Results are read from the shared world: the controller's counters, the
 * event list, the audio log and the objects found by type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/TemplateLibrary.h"
#include "platform/nav/NavMeshObstacle.h"
#include "world/LevelObjectTestWorld.h"
#include "world/QFBreakable.h"
#include "world/QFCoin.h"
#include "world/QFHeart.h"

namespace qd::test {
namespace {

struct PotFixture : ::testing::Test {
  LevelObjectTestWorld w;
  TemplateLibrary templates{levelObjectContent};
  std::unique_ptr<AudioClip> smashClip = AudioClip::Named("smash", 0.3f);

  // A failed load marks the test as failed with the library's error text, but does not stop it:
  // the null template is still returned to the caller.
  Template* LoadTemplate(const char* name) {
    std::string error;
    Template* found = templates.Load(name, error);
    EXPECT_NE(found, nullptr) << error;
    return found;
  }

  // The sound player goes on before the pot because playSound is expected to be set as soon as the
  // pot exists, before a frame has run. The animator and obstacle are wired by hand.
  QFBreakable* MakePot(Vector3 position) {
    Object* object = w.MakeObject("Pot", position);
    LevelObjectTestWorld::AddTrigger(object, 0.6f);
    auto* animator = object->AddComponent<Animator>();
    auto* obstacle = object->AddComponent<NavMeshObstacle>();
    object->AddComponent<QFPlaySound>()->soundSets = {{{smashClip.get()}}};
    auto* pot = object->AddComponent<QFBreakable>();
    pot->animator = animator;
    pot->navmeshObstacle = obstacle;
    return pot;
  }

  // Copies of the drop templates, wherever they are.
  std::vector<Object*> Drops() const {
    // Coins come before hearts whatever their creation order, so callers may rely on the count but
    // not on the position of a drop in the list.
    std::vector<Object*> found;
    for (QFCoin* coin : w.world.FindObjectsOfType<QFCoin>()) found.push_back(&coin->GetObject());
    for (QFHeart* heart : w.world.FindObjectsOfType<QFHeart>()) found.push_back(&heart->GetObject());
    return found;
  }
};

TEST_F(PotFixture, TheHeroBreaksItOnceWithAllItsEffects) {
  QFBreakable* pot = MakePot({10, 0, 0});
  const Ref<QFBreakable> ref(pot);
  pot->itemDrops = {LoadTemplate("PotCoin")};
  // Chance 1 makes the drop certain. dropCount keeps its default, which the single copy expected
  // below depends on.
  pot->dropChance = 1;
  EXPECT_EQ(pot->playSound.Get(), pot->GetComponent<QFPlaySound>());

  // At 0.5 from the pot this body is well inside the 1.1 reach, so an unbroken pot shows that
  // contact alone is not enough. It is moved off again so that the next contact is the hero's
  // alone.
  Object* monster = w.MakeBody("Monster", {10.5f, 0, 0});
  w.StepToPhysics();
  EXPECT_FALSE(ref->isBroken) << "a body without a hero";
  monster->GetTransform().SetPosition({30, 0, 0});

  w.MoveHero({10.8f, 0, 0});
  w.StepToPhysics();
  EXPECT_TRUE(ref->isBroken);
  EXPECT_EQ(w.controller->potSmashed, 1);
  // An assertion that stops the test, because the next line reads the last event and the list must
  // not be empty.
  ASSERT_EQ(w.CountEvents("Pot Smashed"), 1u);
  EXPECT_FALSE(w.events.back().hasTable) << "the event carries no parameter table";
  EXPECT_EQ(LevelObjectTestWorld::Count(*w.heroAnimator, "Play:Attack"), 1u);
  EXPECT_EQ(LevelObjectTestWorld::Count(*ref->animator, "Play:Break"), 1u);
  EXPECT_EQ(w.Played("smash"), 1u);
  EXPECT_EQ(w.HapticList(), std::vector<HapticImpact>{HapticImpact::Medium});
  ASSERT_EQ(Drops().size(), 1u);
  EXPECT_EQ(Drops()[0]->GetComponent<QFCoin>()->value, 3) << "the template's own value";

  // Out and back in: a broken pot ignores the hero.
  w.MoveHero(LevelObjectTestWorld::heroHome);
  // The hero needs a physics step outside the trigger. Without it the pot would see one unbroken
  // contact and a second entry would go untested.
  w.StepToPhysics();
  w.MoveHero({10.8f, 0, 0});
  w.StepToPhysics();
  EXPECT_EQ(w.controller->potSmashed, 1);
  EXPECT_EQ(w.CountEvents("Pot Smashed"), 1u);
  EXPECT_EQ(w.Played("smash"), 1u);
  EXPECT_EQ(Drops().size(), 1u);
}

TEST_F(PotFixture, NoPulseWhileVibrationsAreOff) {
  // The flag is class-wide and the world's constructor sets it to true, so it can be cleared only
  // after the fixture is built. The world's destructor puts the earlier value back.
  QFSettings::VibrationsEnabled = false;
  MakePot({10, 0, 0});
  w.MoveHero({10.8f, 0, 0});
  w.StepToPhysics();
  EXPECT_EQ(w.controller->potSmashed, 1);
  EXPECT_TRUE(w.HapticList().empty());
}

TEST_F(PotFixture, DropsCopiesAtThePotIntoItsScene) {
  // `drops` is the expected number of copies and also decides the expected dropCount: above zero
  // means it was used up, zero means it kept its starting value.
  struct Case {
    const char* name;
    std::vector<const char*> templates;
    float dropChance;
    int32_t dropCount;
    size_t drops;
  };
  const std::vector<Case> cases = {
      {"chance 1, two drops", {"PotCoin", "PotHeart"}, 1, 2, 2},
      {"chance 0", {"PotCoin"}, 0, 2, 0},
      {"no templates", {}, 1, 2, 0},
      {"no drops left", {"PotCoin"}, 1, 0, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops() searches the whole world, so copies left by the previous case would be counted in
    // this one.
    for (Object* drop : Drops()) w.world.Destroy(drop);
    w.Step();
    // Earlier pots stay in the world. Ten units between them keep the hero, with a reach of 1.1,
    // in contact with the new pot alone.
    x += 10;
    w.world.random.Seed(5);
    QFBreakable* pot = MakePot({x, 0, 0});
    for (const char* name : c.templates) pot->itemDrops.push_back(LoadTemplate(name));
    pot->dropChance = c.dropChance;
    pot->dropCount = c.dropCount;
    // The quarter turn gives the rotation check something to catch: a drop that took over the
    // pot's rotation would be 90 degrees off.
    pot->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    w.MoveHero({x + 0.8f, 0, 0});
    w.StepToPhysics();
    // Two drops at chance 1 bring 2 down to 0, while chance 0 and the empty template list both
    // leave 2.
    EXPECT_EQ(pot->dropCount, c.drops > 0 ? 0 : c.dropCount) << "consumed only when the draw gives drops";

    const std::vector<Object*> drops = Drops();
    ASSERT_EQ(drops.size(), c.drops);
    for (Object* drop : drops) {
      EXPECT_EQ(drop->GetTransform().GetPosition(), (Vector3{x, 0, 0})) << "not scattered";
      EXPECT_LT(Quaternion::Angle(drop->GetTransform().GetRotation(), Quaternion::Identity()), 1e-3f) << "no rotation";
      EXPECT_EQ(&drop->GetScene(), w.level) << "the drops go with the level";
    }
  }
}

TEST_F(PotFixture, TheObstacleGoesOffFourFifthsOfASecondAfterTheBreak) {
  QFBreakable* pot = MakePot({10, 0, 0});
  const Ref<NavMeshObstacle> obstacle(pot->navmeshObstacle);
  w.MoveHero({10.8f, 0, 0});
  w.StepToPhysics();
  ASSERT_TRUE(pot->isBroken);
  const double brokenAt = w.world.time.time;
  // At 1/60 s a frame, 0.8 s is 48 frames. The millisecond of slack, far less than a frame, keeps
  // rounding in the summed time from adding a 49th, after which the obstacle must be off.
  while (w.world.time.time < brokenAt + 0.8 - 1e-3) {
    EXPECT_TRUE(obstacle->IsEnabled()) << "at " << w.world.time.time - brokenAt << " s";
    w.Step();
  }
  EXPECT_FALSE(obstacle->IsEnabled());

  // A pot without an obstacle breaks all the same.
  QFBreakable* bare = MakePot({20, 0, 0});
  // The obstacle is removed a frame before the hero arrives, so the break finds none and must
  // leave no DisableObstacle call pending. The final count of 2 includes the first pot.
  w.world.Destroy(bare->navmeshObstacle.Get());
  w.Step();
  w.MoveHero({20.8f, 0, 0});
  w.StepToPhysics();
  EXPECT_TRUE(bare->isBroken);
  EXPECT_FALSE(bare->IsInvoking("DisableObstacle"));
  EXPECT_EQ(w.controller->potSmashed, 2);
}

}  // namespace
}  // namespace qd::test
