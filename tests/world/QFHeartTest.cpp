/*
 * Lets a hero or another body walk into a heart and checks what the pickup changes: health, coins,
 * panel, animation, sound and haptics. MakeHeart wires a heart by hand, and the test then moves a
 * body next to it and runs physics. The entry links the hero to the heart, and the effects are
 * checked a few steps later. One world serves all cases of the table, so running totals are
 * compared as differences.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/LevelObjectTestWorld.h"
#include "world/QFHeart.h"

namespace qd::test {
namespace {

struct HeartFixture : ::testing::Test {
  LevelObjectTestWorld w;
  // The fixture owns the clip and hearts get a plain pointer to it, so it must live as long as a
  // heart can still play it.
  std::unique_ptr<AudioClip> healClip = AudioClip::Named("heal", 0.4f);

  QFHeart* MakeHeart(Vector3 position, int32_t value) {
    Object* object = w.MakeObject("Heart", position);
    LevelObjectTestWorld::AddTrigger(object, 0.4f);
    auto* animator = object->AddComponent<Animator>();
    auto* heart = object->AddComponent<QFHeart>();
    heart->animator = animator;
    heart->value = value;
    heart->pickupSound = healClip.get();
    return heart;
  }
};

TEST_F(HeartFixture, HealsTheHeroAndCountsLikeACoinOfItsValue) {
  struct Case {
    const char* name;
    int32_t healthBefore;
    int32_t value;
    bool vibrations;
    int32_t healthAfter;
    // Coins grow by the heart's value but this count by one per heart: a value of 10 gives 10 and
    // 1, a value of 0 gives 0 and 0.
    int32_t coinCountGain;
    size_t softPulses;
  };
  const std::vector<Case> cases = {
      {"heals 10", 50, 10, true, 60, 1, 1},
      {"never above the maximum", 95, 10, true, 100, 1, 1},
      {"value 0 heals and counts nothing", 50, 0, true, 50, 0, 1},
      {"no pulse with vibrations off", 50, 10, false, 60, 1, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFSettings::VibrationsEnabled = c.vibrations;
    w.hero->health = c.healthBefore;
    // The bar starts at the hero's own share, 95 health being 0.95, so the glide checked at the
    // end starts from this case's health.
    w.panel->SetInfo("Hero", nullptr, 7, static_cast<float>(c.healthBefore) / 100.0f);
    x += 10;
    const Ref<QFHeart> heart(MakeHeart({x, 0, 0}, c.value));
    EXPECT_EQ(heart->audioSource.Get(), w.audio) << "the first audio source found at creation";
    const int32_t coinsBefore = w.controller->coins;
    const int32_t countBefore = w.controller->coinCount;
    const size_t flashesBefore = LevelObjectTestWorld::Count(*w.panelFlash, "Play:SliderFlashShow");
    const size_t soundsBefore = w.Played("heal");
    w.services.Haptics().ClearRequests();

    w.MoveHero({x + 0.5f, 0, 0});
    w.StepToPhysics();
    EXPECT_EQ(heart->player.Get(), w.hero);
    w.Step(2);

    EXPECT_EQ(w.hero->health, c.healthAfter);
    EXPECT_EQ(w.controller->coins - coinsBefore, c.value);
    EXPECT_EQ(w.controller->coinCount - countBefore, c.coinCountGain);
    EXPECT_EQ(LevelObjectTestWorld::Count(*w.panelFlash, "Play:SliderFlashShow") - flashesBefore, 1u);
    EXPECT_EQ(LevelObjectTestWorld::Count(*heart->animator, "Play:Pickup"), 1u);
    EXPECT_EQ(w.Played("heal") - soundsBefore, 1u);
    EXPECT_EQ(w.HapticList(), std::vector<HapticImpact>(c.softPulses, HapticImpact::Soft));
    // The panel's bar glides to the hero's new share of full health.
    w.Step(180);
    // 95 health plus 10 is capped at 100, so the bar must settle at 1.0. The tolerance equals 0.2
    // health points.
    EXPECT_NEAR(w.healthBar->GetValue(), static_cast<float>(c.healthAfter) / 100.0f, 0.002f);
  }
}

TEST_F(HeartFixture, ABodyWithoutAHeroLeavesItWaiting) {
  const Ref<QFHeart> heart(MakeHeart({10, 0, 0}, 10));
  w.hero->health = 50;
  Object* monster = w.MakeBody("Monster", {10.5f, 0, 0});
  w.StepToPhysics();
  EXPECT_FALSE(heart->isPicked);
  EXPECT_FALSE(heart->player);
  w.Step(3);
  EXPECT_EQ(w.hero->health, 50);

  // The monster leaves first, so the pickup that follows can only come from the hero.
  monster->GetTransform().SetPosition({30, 0, 0});
  w.MoveHero({10.5f, 0, 0});
  w.StepToPhysics();
  w.Step(2);
  EXPECT_EQ(w.hero->health, 60);
}

}  // namespace
}  // namespace qd::test
