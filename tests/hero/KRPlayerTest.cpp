/*
 * Checks how the hero turns experience into rank and rank into statistics, and how it takes
 * damage, dies and enters combat. The HeroTest cases drive a lone hero by setting its public
 * fields and calling its methods, so the formulas can be fed extreme values directly. There a gain
 * flows from AddXP to currentRank, and a difference from previousRank brings new statistics and
 * the badge animation once the invulnerability timer has run out. The last three cases launch a
 * whole FlowTestWorld, because death, contact and start-up also involve the joystick and the
 * agent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "flow/FlowTestWorld.h"
#include "hero/KRPlayer.h"

namespace qd::test {
namespace {

constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();

// A hero alone on an object, with its animator and the rank-up badge.
class HeroTest : public ::testing::Test {
 protected:
  // The hero is given only the badge's animator, never the Text. It has to reach the Text through
  // the objects below the badge, so the Badge/Base/Icon/Text nesting matters to the test that
  // reads badgeText.
  HeroTest() {
    RegisterTypesOnce();
    Object* object = world.CreateObject("Hero");
    animator = object->AddComponent<Animator>();
    Object* badgeObject = world.CreateObject("Badge");
    badge = badgeObject->AddComponent<Animator>();
    Object* base = world.CreateObject("Base", nullptr, &badgeObject->GetTransform());
    Object* icon = world.CreateObject("Icon", nullptr, &base->GetTransform());
    badgeText = world.CreateObject("Text", nullptr, &icon->GetTransform())->AddComponent<Text>();
    hero = object->AddComponent<KRPlayer>();
    hero->thisAnimator = animator;
    hero->rankUpObject = badge;
  }
  // Counts the RankUp plays recorded on the badge's animator, not on the hero's own, so a hero
  // animation cannot be mistaken for a rank-up.
  size_t RankUps() const { return FlowTestWorld::Count(*badge, "Play:RankUp"); }

  World world;
  KRPlayer* hero = nullptr;
  Animator* animator = nullptr;
  Animator* badge = nullptr;
  Text* badgeText = nullptr;
};

TEST_F(HeroTest, RankFromExperience) {
  struct Case {
    int32_t xp;
    int32_t rank;
  };
  // The rows come in pairs around each threshold. They agree with (25 + round(sqrt(625 + 100 *
  // XP))) / 50 in integer division: 149 gives a root of 125 and 150 / 50 = 3, while 148 gives 124
  // and 149 / 50 = 2. For 1000000000 the product wraps to 1215752192, whose root of about 34868
  // leads to rank 697.
  const std::vector<Case> cases{
      {0, 1},
      {49, 1},
      {50, 2},
      {148, 2},
      {149, 3},
      {298, 3},
      {299, 4},
      {497, 4},
      {498, 5},
      {747, 5},
      {748, 6},
      {1046, 6},
      {1047, 7},
      {1396, 7},
      {1397, 8},
      {2681236, 328},  // 327 if the square root were taken in double precision
      // 4 * XP leaves the 32-bit range and wraps: the formula then sees a small or negative
      // number (a negative one has no square root and gives rank 0).
      {int32Max, 0},
      {1000000000, 697},
      {600000000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xp);
    EXPECT_EQ(hero->CalculateRankFromXP(c.xp), c.rank);
    hero->currentXP = c.xp;
    hero->CalculatePlayerRank();
    EXPECT_EQ(hero->currentRank, c.rank);
  }
}

// A step of 0 must yield rank 0 instead of dividing by zero. Doubling the step from 25 to 50 moves
// the threshold of rank 2 from 50 to 100.
TEST_F(HeroTest, RankFormulaUsesItsExperienceStep) {
  hero->baseXPIncrease = 0;
  EXPECT_EQ(hero->CalculateRankFromXP(5000), 0);
  hero->baseXPIncrease = 50;
  EXPECT_EQ(hero->CalculateRankFromXP(99), 1);
  EXPECT_EQ(hero->CalculateRankFromXP(100), 2);
}

TEST_F(HeroTest, StatisticsFromRank) {
  struct Case {
    int32_t rank;
    int32_t damage;
    int32_t health;
    int32_t speed;
  };
  // The rows fit damage = 20 * rank - 10, health = 100 + 50 * ((rank - 1) / 2) and speed = 5 +
  // (rank - 1) / 1000, with integer division: rank 10 gives 190, 100 + 50 * 4 = 300 and 5. At
  // int32Min, rank - 1 wraps to int32Max, which is why both extremes share the same health and
  // speed.
  const std::vector<Case> cases{
      {1, 10, 100, 5},
      {2, 30, 100, 5},
      {3, 50, 150, 5},
      {4, 70, 150, 5},
      {5, 90, 200, 5},
      {10, 190, 300, 5},
      {1000, 19990, 25050, 5},
      {1001, 20010, 25100, 6},
      {int32Min, -10, -2147483598, 2147488},
      {int32Max, -30, -2147483598, 2147488},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    hero->currentRank = c.rank;
    // A value no row expects, so the check on health below proves that UpdateStats refills it to
    // the new maximum.
    hero->health = 1;
    hero->UpdateStats();
    EXPECT_EQ(hero->previousRank, c.rank);
    EXPECT_EQ(hero->damage, c.damage);
    EXPECT_EQ(hero->maxHealth, c.health);
    EXPECT_EQ(hero->health, c.health);
    EXPECT_EQ(hero->speed, c.speed);
  }
}

TEST_F(HeroTest, StatisticsSetTheAgentSpeed) {
  // The agent joins after the hero was set up and no frame runs, so the speed can only have come
  // from the UpdateStats call.
  NavMeshAgent* agent = hero->GetObject().AddComponent<NavMeshAgent>();
  hero->currentRank = 1001;
  hero->UpdateStats();
  EXPECT_FLOAT_EQ(agent->speed, 6);
}

TEST_F(HeroTest, ExperienceToNextRankUsesTheRankBeforeTheGain) {
  // The totals follow 25 * rank * (rank + 1): 25 * 3 * 4 = 300 for rank 3.
  EXPECT_EQ(hero->CalculateXPToNextRank(1), 50);
  EXPECT_EQ(hero->CalculateXPToNextRank(2), 150);
  EXPECT_EQ(hero->CalculateXPToNextRank(3), 300);
  hero->baseXPIncrease = 40;  // the constant step stays 25
  EXPECT_EQ(hero->CalculateXPToNextRank(3), 300);
  EXPECT_EQ(hero->CalculateXPToNextRank(int32Max), int32Min);  // wraps instead of overflowing

  // The rank, unlike the distance to the next one, does depend on this field, so it goes back to
  // 25 before experience is added.
  hero->baseXPIncrease = 25;
  hero->invinsible = 0;
  LogCapture log;
  hero->AddXP(60);
  // 50 is the total for leaving rank 1, although the same gain has already lifted the hero to rank
  // 2.
  EXPECT_EQ(hero->XPToNextRank, 50);
  EXPECT_EQ(hero->currentRank, 2);
  std::vector<std::string> lines;
  // Keeps plain log lines only, so the comparison covers their exact text and order and ignores
  // warnings.
  for (const auto& e : log.entries)
    if (e.type == LogType::Log) lines.push_back(e.message);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Rewarded XP: 60", "Player XP: 60", "XP to next rank: 50", "Player rank: 2"}));
}

TEST_F(HeroTest, TwoRanksAtOnceGiveOneRankUpToTheNewRank) {
  // With the timer at zero the rank-up happens inside AddXP; otherwise it would be held back.
  hero->invinsible = 0;
  hero->ChangeHealth(-60);
  hero->AddXP(149);
  EXPECT_EQ(hero->currentRank, 3);
  EXPECT_EQ(hero->previousRank, 3);
  EXPECT_EQ(RankUps(), 1u);
  EXPECT_EQ(badgeText->text, "3");
  // Deriving the statistics restores full health at the new maximum.
  EXPECT_EQ(hero->maxHealth, 150);
  EXPECT_EQ(hero->health, 150);
  // 150 XP is still rank 3, so a gain without a new rank must not play the badge again.
  hero->AddXP(1);
  EXPECT_EQ(RankUps(), 1u);
}

TEST_F(HeroTest, InvulnerabilityHoldsTheRankUpBackUntilTheNextGainAfterItRunsOut) {
  world.Frame(1.0f / 60);
  ASSERT_FLOAT_EQ(hero->invinsible, 1.0f - 1.0f / 60);
  hero->AddXP(60);
  EXPECT_EQ(hero->currentRank, 2);
  EXPECT_EQ(hero->previousRank, 1);
  EXPECT_EQ(RankUps(), 0u);
  EXPECT_EQ(hero->maxHealth, 100);
  // Sixty more frames bring the timer to 1 - 61/60, just below zero. Running out does not itself
  // trigger the rank-up, as the count that is still 0 shows.
  Step(world, 60);
  ASSERT_LE(hero->invinsible, 0);
  EXPECT_EQ(RankUps(), 0u);
  // Even a gain of nothing compares the ranks again: currentRank is 2 and previousRank still 1, so
  // the waiting rank-up now goes through.
  hero->AddXP(0);
  EXPECT_EQ(RankUps(), 1u);
  EXPECT_EQ(hero->previousRank, 2);
  EXPECT_EQ(hero->damage, 30);
}

// Neither a time scale of 0 nor a disabled hero may use up the timer. The last six frames, 0.1 s,
// show that it resumes from where it stood.
TEST_F(HeroTest, InvulnerabilityCountsDownOnlyWhileTheHeroTicksAndTimeRuns) {
  world.Frame(1.0f / 60);
  const float start = hero->invinsible;
  world.time.timeScale = 0;
  Step(world, 10);
  EXPECT_FLOAT_EQ(hero->invinsible, start);
  world.time.timeScale = 1;
  hero->SetEnabled(false);
  Step(world, 10);
  EXPECT_FLOAT_EQ(hero->invinsible, start);
  hero->SetEnabled(true);
  Step(world, 6);
  EXPECT_NEAR(hero->invinsible, start - 0.1f, 1e-5f);
}

TEST_F(HeroTest, HealthStaysWithinZeroAndMaximum) {
  struct Case {
    int32_t start;
    int32_t change;
    int32_t result;
  };
  // The maximum is 100 here. The extreme changes check that the sum is not wrapped before it is
  // clamped: 50 + int32Max in 32 bits would turn negative and look like a death.
  const std::vector<Case> cases{
      {100, 1000, 100}, {50, -30, 20}, {50, 25, 75}, {50, int32Max, 100}, {50, int32Min, 0}, {30, -30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.change));
    // An earlier row may have killed the hero, so the flag is cleared to let each row start alive.
    hero->isDead = false;
    hero->health = c.start;
    EXPECT_EQ(hero->ChangeHealth(c.change), c.result);
    EXPECT_EQ(hero->GetHealth(), c.result);
    EXPECT_EQ(hero->isDead, c.result == 0);
  }
}

TEST(HeroDeath, DiesOnceAndReportsTheGameOver) {
  FlowTestWorld game;
  game.Launch();
  game.Step(7);
  KRPlayer& hero = *game.hero;
  hero.lastHitBy = "Monster:Bat";
  EXPECT_EQ(hero.ChangeHealth(-500), 0);
  // This hit and the direct Die call below reach a hero who is already dead. Neither may repeat
  // the animation or the event, and the killer reported stays the one from lastHitBy.
  EXPECT_EQ(hero.ChangeHealth(-5), 0);
  hero.Die("spike");
  EXPECT_TRUE(hero.isDead);
  EXPECT_FALSE(hero.IsEnabled());
  EXPECT_FALSE(game.joystick->joystickcanvas->IsEnabled());
  EXPECT_EQ(FlowTestWorld::Count(*game.heroAnimator, "Play:Die"), 1u);
  EXPECT_EQ(FlowTestWorld::Count(*game.heroAnimator, "SetBool:IsDead=true"), 1u);
  EXPECT_EQ(game.CountEvents("Level Failed"), 1u);
  EXPECT_EQ(game.LastParam("Level Failed", "KilledBy"), "Monster:Bat");
}

TEST(HeroContact, TouchEnemyHandsTheHeroToTheCombatOnce) {
  FlowTestWorld game;
  game.Launch();
  game.Step(7);
  KRPlayer& hero = *game.hero;
  // The hero is set walking first, so that the later checks for no path and zero velocity prove
  // that the contact stopped it.
  game.agent->SetDestination({10, 0, 10});
  game.Step(5);
  ASSERT_GT(game.agent->GetVelocity().Magnitude(), 0);
  Object* enemyObject = game.world.CreateObject("Enemy");
  QFEnemy* enemy = enemyObject->AddComponent<QFEnemy>();

  // A hero without health cannot start a combat; the contact leaves it enabled and out of combat.
  hero.health = 0;
  hero.TouchEnemy(enemy);
  EXPECT_FALSE(hero.inCombat);
  EXPECT_TRUE(hero.IsEnabled());

  hero.health = 50;
  hero.TouchEnemy(enemy);
  EXPECT_TRUE(hero.inCombat);
  EXPECT_FALSE(hero.IsEnabled());
  EXPECT_FALSE(game.joystick->IsEnabled());
  EXPECT_FALSE(game.joystick->joystickcanvas->IsEnabled());
  EXPECT_FALSE(game.agent->HasPath());
  EXPECT_EQ(game.agent->GetVelocity().Magnitude(), 0);

  // A second contact during the combat changes nothing.
  game.joystick->SetEnabled(true);
  // The joystick was switched back on by hand, so a second hand-over would show by switching it
  // off again.
  hero.TouchEnemy(enemy);
  EXPECT_TRUE(game.joystick->IsEnabled());
}

TEST(HeroLaunch, HandsItsAgentToTheJoystickAndHidesTheAttackEffect) {
  FlowTestWorld game;
  // The hook reads g.hero, so it runs once the hero exists. It gives the hero an effect object,
  // which must be inactive after launch and one step.
  game.configure = [](FlowTestWorld& g) {
    g.hero->attackEffect = g.world.CreateObject("Slash", nullptr, &g.hero->GetObject().GetTransform());
  };
  game.Launch();
  game.Step();
  EXPECT_EQ(game.hero->thisJoystick, game.joystick);
  EXPECT_EQ(game.joystick->playerAgent, game.agent);
  EXPECT_EQ(game.hero->thisTransform.Get(), &game.hero->GetObject());
  EXPECT_FALSE(game.hero->attackEffect->IsActiveSelf());
}

}  // namespace
}  // namespace qd::test
