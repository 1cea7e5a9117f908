/*
 * Shows the victory and defeat banners of CombatResultUIManager and steps the world to see when
 * they go. A banner's removal is queued when it is shown and runs 120 frames later, at 60 frames a
 * second. Showing another banner does not cancel a queued removal, so an old one can take a newer
 * banner away.
 */
#include <gtest/gtest.h>

#include "combat/CombatResultUIManager.h"
#include "combat/QFTriviaCombatTestWorld.h"

namespace qd::combat_test {
namespace {

struct CombatResultUIManagerTest : ::testing::Test {
  World world;
  Ref<CombatResultUIManager> banners;
  Ref<Object> victory, defeat, stats;
  Ref<Text> xp;

  void SetUp() override {
    RegisterTypesOnce();
    Object* object = world.CreateObject("Banners");
    banners = object->AddComponent<CombatResultUIManager>();
    victory = world.CreateObject("Victory", nullptr, &object->GetTransform());
    defeat = world.CreateObject("Defeat", nullptr, &object->GetTransform());
    stats = world.CreateObject("Stats", nullptr, &object->GetTransform());
    xp = world.CreateObject("XP", nullptr, &stats->GetTransform())->AddComponent<Text>();
    banners->VictoryUI = victory;
    banners->DefeatUI = defeat;
    banners->CombatStats = stats;
    banners->XPText = xp;
    // Puts the three parts away first, so that whatever a test finds shown comes from its own
    // call.
    banners->RemoveCombatEndUI();
    test::Step(world);
  }

  // Victory, defeat and experience panel shown.
  std::vector<bool> Shown() const { return {victory->IsActiveSelf(), defeat->IsActiveSelf(), stats->IsActiveSelf()}; }
};

TEST_F(CombatResultUIManagerTest, EachBannerShowsItsPartsAndGoesTwoSecondsLater) {
  struct Case {
    const char* name;
    void (CombatResultUIManager::*show)();
    std::vector<bool> shown;
  };
  const std::vector<Case> cases{
      {"victory", &CombatResultUIManager::ShowVictoryUI, {true, false, true}},
      {"defeat", &CombatResultUIManager::ShowDefeatUI, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (banners.Get()->*c.show)();
    EXPECT_EQ(Shown(), c.shown);
    // 119 frames are one short of 2 s, so the banner still stands; the single Step after it is the
    // 120th.
    test::Step(world, 119);
    EXPECT_EQ(Shown(), c.shown);
    test::Step(world);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  }
}

TEST_F(CombatResultUIManagerTest, ExperienceIsShownAsADecimalNumber) {
  banners->SetXP(1047);
  EXPECT_EQ(xp->text, "1047");
  banners->SetXP(-3);
  EXPECT_EQ(xp->text, "-3");
}

TEST_F(CombatResultUIManagerTest, ASecondBannerGoesWithTheFirstBannersPendingRemoval) {
  banners->ShowVictoryUI();
  test::Step(world, 60);
  banners->ShowDefeatUI();
  // The defeat banner replaces the victory banner and its experience panel at once.
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  test::Step(world, 59);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  test::Step(world);  // 2 s after the victory banner, 1 s after the defeat banner
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));

  // The defeat banner's own removal is still pending and hides a banner shown meanwhile.
  banners->ShowVictoryUI();
  // Counted from the first banner, the defeat removal falls on frame 60 + 120 = 180, which is 60
  // frames after this victory banner appeared at 120.
  test::Step(world, 60);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  // Still queued is this victory banner's own removal, due on frame 240.
  EXPECT_TRUE(banners->IsInvoking("RemoveCombatEndUI"));
  test::Step(world, 60);
  EXPECT_FALSE(banners->IsInvoking("RemoveCombatEndUI"));
}

}  // namespace
}  // namespace qd::combat_test
