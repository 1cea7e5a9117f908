#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/EventManager.h"
#include "audio/QFPlaySound.h"
#include "common/Recorder.h"
#include "flow/QFGameController.h"
#include "hero/KRPlayer.h"
#include "platform/EngineTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Services.h"
#include "world/QFEnemy.h"

namespace qd::test {
namespace {

const std::filesystem::path fixtureContent = std::filesystem::path(QD_TEST_FIXTURES) / "world" / "content";

struct MonsterSpec {
  Vector3 position = {};
  std::vector<Vector3> waypoints = {};
  bool randomPoints = false;
  float triggerRadius = 0;  // 0: no trigger volume
  bool agent = true;
  bool sounds = false;  // a sound player with the alert clip as sound set 0
};

// A persistent scene with the game controller (switched off, so it loads no level), the hero
// (a solid collider on a kinematic body) and the shared audio source, and a level scene for
// the monsters.
struct QFEnemyTest : ::testing::Test {
  World world;
  Services services{world};
  TemplateLibrary templates{fixtureContent};
  std::unique_ptr<AudioClip> alertClip = AudioClip::Named("alert", 0.5f);
  std::unique_ptr<AudioClip> dieClip = AudioClip::Named("die", 0.5f);
  AudioSource* audio = nullptr;
  Scene* level = nullptr;
  KRPlayer* hero = nullptr;
  QFGameController* controller = nullptr;

  void SetUp() override {
    RegisterEngineTypes();
    world.SetSceneBuilder([](World&, Scene&, const std::string&, std::string&) { return true; });
    world.LoadSceneAdditive("Persistent");
    world.LoadSceneAdditive("Level");
    world.ProcessSceneLoads();
    level = world.FindScene("Level");
    ASSERT_NE(level, nullptr);
    audio = world.CreateObject("Audio")->AddComponent<AudioSource>();
    hero = MakeBody("Hero", {100, 0, 0})->GetObject().AddComponent<KRPlayer>();
    controller = world.CreateObject("GameController")->AddComponent<QFGameController>();
    controller->SetEnabled(false);
  }

  // A solid collider on a kinematic body, in the persistent scene.
  Rigidbody* MakeBody(const std::string& name, Vector3 position) {
    Object* object = world.CreateObject(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* body = object->AddComponent<Rigidbody>();
    body->isKinematic = true;
    return body;
  }

  QFEnemy* MakeMonster(const MonsterSpec& setup) {
    Object* object = world.CreateObject("Spider", level);
    object->GetTransform().SetPosition(setup.position);
    NavMeshAgent* agent = setup.agent ? object->AddComponent<NavMeshAgent>() : nullptr;
    if (setup.triggerRadius > 0) {
      auto* volume = object->AddComponent<SphereCollider>();
      volume->radius = setup.triggerRadius;
      volume->isTrigger = true;
    }
    if (setup.sounds) object->AddComponent<QFPlaySound>()->soundSets = {{{alertClip.get()}}};
    auto* enemy = object->AddComponent<QFEnemy>();
    enemy->soundDie = dieClip.get();
    enemy->thisAgent = agent;
    enemy->waypoints = setup.waypoints;
    enemy->randomPoints = setup.randomPoints;
    enemy->alertEffect = world.CreateObject("Alert", nullptr, &object->GetTransform());
    enemy->confusedEffect = world.CreateObject("Confused", nullptr, &object->GetTransform());
    enemy->attackEffect = world.CreateObject("Attack", nullptr, &object->GetTransform());
    return enemy;
  }

  // Steps 1/60 s frames up to and including the next one that holds a physics step (five
  // frames in six do).
  void StepToPhysics() {
    const double before = world.time.fixedTime;
    while (world.time.fixedTime == before) Step(world);
  }

  Template* LoadTemplate(const char* name) {
    std::string error;
    Template* found = templates.Load(name, error);
    EXPECT_NE(found, nullptr) << error;
    return found;
  }

  size_t Played(const std::string& clip) const {
    size_t n = 0;
    for (const auto& played : audio->PlayedLog()) n += played.clip == clip;
    return n;
  }

  // Copies made from the drop templates, in creation order.
  std::vector<Object*> Drops() const {
    std::vector<Object*> found;
    for (SphereCollider* collider : world.FindObjectsOfType<SphereCollider>())
      if (collider->GetObject().name.rfind("Drop", 0) == 0) found.push_back(&collider->GetObject());
    return found;
  }
};

bool Visible(const Ref<Object>& effect) { return effect->IsActiveSelf(); }

TEST_F(QFEnemyTest, StartHidesTheEffectsAndTakesTheBaseStatistics) {
  QFEnemy* enemy = MakeMonster({.position = {4, 0, 2}});
  enemy->baseSpeed = 4;
  enemy->baseHealth = 80;
  enemy->baseDamage = 12;
  Step(world);
  EXPECT_FALSE(Visible(enemy->alertEffect));
  EXPECT_FALSE(Visible(enemy->confusedEffect));
  EXPECT_FALSE(Visible(enemy->attackEffect));
  EXPECT_EQ(enemy->health, 80);
  EXPECT_EQ(enemy->maxHealth, 80);
  EXPECT_EQ(enemy->damage, 12);
  EXPECT_EQ(enemy->speed, 4);
  EXPECT_EQ(enemy->thisAgent->speed, 4);
  EXPECT_EQ(enemy->initialPosition, (Vector3{4, 0, 2}));
  EXPECT_EQ(enemy->gameController.Get(), controller);

  // A checkpoint restart heals the monster and anchors its patrol where it stands now.
  enemy->ChangeHealth(-30);
  enemy->GetTransform().SetPosition({9, 0, -1});
  enemy->SetStats();
  EXPECT_EQ(enemy->health, 80);
  EXPECT_EQ(enemy->initialPosition, (Vector3{9, 0, -1}));
}

TEST_F(QFEnemyTest, PatrolPicksPointsInOrderOrAtRandom) {
  const std::vector<Vector3> three = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    bool random;
    std::vector<int32_t> inOrder;  // expected picks in order mode
  };
  const std::vector<Case> cases = {
      {"three points in order", three, false, {1, 2, 0, 1, 2, 0, 1}},
      {"one point in order", {{2, 0, 0}}, false, {0, 0, 0, 0}},
      {"three points at random", three, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.random.Seed(11);
    Random expected = world.random;
    QFEnemy* enemy = MakeMonster({.position = {10, 0, 5}, .waypoints = c.points, .randomPoints = c.random});
    enemy->moveDelay = 0.25f;
    std::vector<int32_t> want = c.inOrder;
    if (c.random)
      for (int i = 0; i < 8; ++i) want.push_back(expected.Range(0, 3));
    std::vector<int32_t> picks;
    float lastDelay = 0;
    for (int frame = 0; frame < 400 && picks.size() < want.size(); ++frame) {
      Step(world);
      if (enemy->delayCount > lastDelay) {
        picks.push_back(enemy->targetWaypoint);
        // Destinations are offsets from where the monster stood at its first tick.
        const Vector3 point = c.points.at(static_cast<size_t>(enemy->targetWaypoint));
        EXPECT_EQ(enemy->thisAgent->GetDestination(), (Vector3{10, 0, 5} + point));
      }
      lastDelay = enemy->delayCount;
    }
    EXPECT_EQ(picks, want);
    if (c.random) {
      EXPECT_NE(std::adjacent_find(want.begin(), want.end()), want.end()) << "the seed shows no repeat";
    }
    world.Destroy(&enemy->GetObject());
    Step(world);
  }
}

TEST_F(QFEnemyTest, ChaseStartsOnEnterAndTheAlertShowsOnStay) {
  struct Case {
    const char* name;
    bool hero;  // the touching body carries the hero, or is a plain crate
    bool inCombat;
    bool chases;
    bool alerted;
  };
  const std::vector<Case> cases = {
      {"hero outside a combat", true, false, true, true},
      {"hero in a combat", true, true, true, false},
      {"body without a hero", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->GetTransform().SetPosition({100, 0, 0});
    hero->inCombat = c.inCombat;
    Object* crate = c.hero ? nullptr : &MakeBody("Crate", {100, 0, 0})->GetObject();
    Object& visitor = c.hero ? hero->GetObject() : *crate;
    // Its only patrol point is where it stands, so it waits there.
    QFEnemy* enemy = MakeMonster({.waypoints = {{0, 0, 0}}, .triggerRadius = 5, .sounds = true});
    Step(world);  // first tick; the first physics step falls in the next frame
    enemy->confusedEffect->SetActive(true);
    visitor.GetTransform().SetPosition({3, 0, 0});
    audio->ClearPlayedLog();

    StepToPhysics();  // enter
    EXPECT_EQ(enemy->chaseTarget.Get(), c.chases ? hero : nullptr);
    EXPECT_EQ(enemy->thisAgent->speed, c.chases ? 7.5f : 5.0f);
    EXPECT_FALSE(Visible(enemy->alertEffect));
    StepToPhysics();  // stay
    EXPECT_EQ(Visible(enemy->alertEffect), c.alerted);
    EXPECT_EQ(Visible(enemy->confusedEffect), !c.alerted);
    EXPECT_EQ(Played("alert"), c.alerted ? 1u : 0u);  // on entering only

    world.Destroy(&enemy->GetObject());
    if (crate != nullptr) world.Destroy(crate);
    Step(world);
  }
}

TEST_F(QFEnemyTest, ChaseLastsUntilTheRunningCountdownEnds) {
  struct Case {
    const char* name;
    bool staysInVolume;
  };
  for (const Case& c : {Case{"hero stays in the volume", true}, Case{"hero leaves at once", false}}) {
    SCOPED_TRACE(c.name);
    hero->GetTransform().SetPosition({100, 0, 0});
    QFEnemy* enemy = MakeMonster({.waypoints = {{0, 0, 0}}, .triggerRadius = 5});
    enemy->baseSpeed = 0.1f;  // too slow to reach the hero in these few seconds
    enemy->moveDelay = 0.5f;
    Step(world);  // first patrol wait begins
    const double waitEnds = world.time.time + enemy->moveDelay;
    hero->GetTransform().SetPosition({4, 0, 0});
    StepToPhysics();
    ASSERT_EQ(enemy->chaseTarget.Get(), hero);
    if (!c.staysInVolume) hero->GetTransform().SetPosition({100, 0, 0});

    // The chase that began in the patrol wait ends with that wait, then a chase countdown runs.
    while (enemy->chaseTarget && world.time.time < waitEnds + 0.1) Step(world);
    EXPECT_EQ(enemy->chaseTarget.Get(), nullptr);
    EXPECT_NEAR(world.time.time, waitEnds, 1.5 / 60);
    const double cleared = world.time.time;
    EXPECT_EQ(enemy->delayCount, enemy->chaseTime);
    EXPECT_EQ(enemy->thisAgent->speed, enemy->speed);
    StepToPhysics();
    EXPECT_EQ(enemy->chaseTarget.Get(), c.staysInVolume ? hero : nullptr);

    if (!c.staysInVolume) {
      // After the countdown the patrol resumes.
      const int32_t picked = enemy->targetWaypoint;
      for (float last = enemy->delayCount; world.time.time < cleared + enemy->chaseTime + 0.1;
           last = enemy->delayCount) {
        Step(world);
        if (enemy->delayCount > last) break;
      }
      EXPECT_EQ(enemy->delayCount, enemy->moveDelay);
      // The tick after the countdown has run out.
      EXPECT_GE(world.time.time, cleared + enemy->chaseTime);
      EXPECT_LE(world.time.time, cleared + enemy->chaseTime + 2.5 / 60);
      EXPECT_EQ(enemy->targetWaypoint, picked);
    }
    world.Destroy(&enemy->GetObject());
    Step(world);
  }
}

TEST_F(QFEnemyTest, ContactAndLeashNeedStrictlyMoreThanTheirThresholds) {
  struct Case {
    const char* name;
    Vector3 monsterAt;
    Vector3 heroAt;
    std::vector<Vector3> points;
    bool touches;
    bool givesUp;
  };
  const std::vector<Case> cases = {
      {"hero exactly 1.5 away", {0, 0, 0}, {1.5f, 0, 0}, {{0, 0, 0}}, false, false},
      {"hero just inside 1.5", {0, 0, 0}, {1.499f, 0, 0}, {{0, 0, 0}}, true, false},
      {"patrol point exactly at the leash", {20, 0, 0}, {60, 0, 0}, {{0, 0, 0}}, false, false},
      {"patrol point just past the leash", {20.01f, 0, 0}, {60, 0, 0}, {{0, 0, 0}}, false, true},
      {"no patrol points: no leash", {500, 0, 0}, {540, 0, 0}, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->inCombat = false;
    hero->SetEnabled(true);
    // No agent, so nothing moves between the set-up and the tick that measures.
    QFEnemy* enemy = MakeMonster({.waypoints = c.points, .triggerRadius = 0.1f, .agent = false});
    Step(world);
    enemy->GetTransform().SetPosition(c.monsterAt);
    hero->GetTransform().SetPosition(c.heroAt);
    enemy->chaseTarget = hero;
    enemy->delayCount = 10;
    Step(world);
    EXPECT_EQ(hero->inCombat, c.touches);
    EXPECT_EQ(enemy->chaseTarget.Get() == nullptr, c.givesUp);
    EXPECT_EQ(Visible(enemy->confusedEffect), c.givesUp);
    EXPECT_EQ(enemy->GetComponent<SphereCollider>()->IsEnabled(), !c.givesUp);
    world.Destroy(&enemy->GetObject());
    Step(world);
  }
}

TEST_F(QFEnemyTest, GivingUpLeavesTheMonsterBlindForOneSecond) {
  // The leash is already too long when the hero is first seen; a second's walk home ends that.
  QFEnemy* enemy = MakeMonster({.waypoints = {{-10, 0, 0}}, .triggerRadius = 50});
  enemy->maxChaseDistance = 8;
  hero->GetTransform().SetPosition({3, 0, 0});
  Step(world);  // first tick: walks toward the patrol point
  Step(world);  // enter, then the leash gives up
  const double gaveUpAt = world.time.time;
  EXPECT_EQ(enemy->chaseTarget.Get(), nullptr);
  EXPECT_FALSE(enemy->GetComponent<SphereCollider>()->IsEnabled());
  EXPECT_FALSE(Visible(enemy->alertEffect));
  EXPECT_TRUE(Visible(enemy->confusedEffect));
  EXPECT_EQ(enemy->delayCount, enemy->moveDelay);
  EXPECT_EQ(enemy->thisAgent->GetDestination(), (Vector3{-10, 0, 0}));
  EXPECT_FALSE(enemy->thisAgent->isStopped);
  EXPECT_EQ(enemy->thisAgent->speed, enemy->speed);

  for (;;) {
    Step(world);
    if (world.time.time >= gaveUpAt + QFEnemy::blindTime - 1e-3) break;
    ASSERT_FALSE(enemy->GetComponent<SphereCollider>()->IsEnabled()) << "at " << world.time.time;
    ASSERT_EQ(enemy->chaseTarget.Get(), nullptr) << "at " << world.time.time;
  }
  // The second is up: the volume is back, and the next physics step sees the hero again.
  EXPECT_TRUE(enemy->GetComponent<SphereCollider>()->IsEnabled());
  StepToPhysics();
  EXPECT_EQ(enemy->chaseTarget.Get(), hero);
  StepToPhysics();
  EXPECT_EQ(enemy->thisAgent->speed, 7.5f);
  // Seeing the hero again outside a combat ends the confusion.
  EXPECT_TRUE(Visible(enemy->alertEffect));
  EXPECT_FALSE(Visible(enemy->confusedEffect));
}

TEST_F(QFEnemyTest, AMonsterHiddenWhileBlindSeesAgainWhenShown) {
  // A fight elsewhere hides the other monsters, which ends a running blind second early.
  QFEnemy* enemy = MakeMonster({.waypoints = {{-10, 0, 0}}, .triggerRadius = 50});
  enemy->maxChaseDistance = 8;
  hero->GetTransform().SetPosition({3, 0, 0});
  Step(world);
  Step(world);  // gives up: the volume is off
  ASSERT_FALSE(enemy->GetComponent<SphereCollider>()->IsEnabled());
  enemy->GetObject().SetActive(false);
  for (int i = 0; i < 120; ++i) Step(world);
  enemy->GetObject().SetActive(true);
  EXPECT_TRUE(enemy->GetComponent<SphereCollider>()->IsEnabled());
  enemy->maxChaseDistance = 100;  // no second give-up
  StepToPhysics();
  EXPECT_EQ(enemy->chaseTarget.Get(), hero);
}

TEST_F(QFEnemyTest, XPRewardRoundsHalvesToEven) {
  struct Case {
    int32_t base;
    float multiplier;
    int32_t reward;
  };
  const std::vector<Case> cases = {{50, 1, 50},  {3, 1.5f, 4}, {11, 0.5f, 6},  {5, 1.5f, 8},
                                   {7, 0.5f, 4}, {9, 0.5f, 4}, {10, 0.33f, 3}, {-5, 1.5f, -8}};
  QFEnemy* enemy = MakeMonster({});
  for (const Case& c : cases) {
    enemy->baseXPReward = c.base;
    enemy->XPRewardMultiplier = c.multiplier;
    EXPECT_EQ(enemy->GetXPReward(), c.reward) << c.base << " x " << c.multiplier;
  }
}

TEST_F(QFEnemyTest, HealthStaysInRangeAndDeathComesAtZero) {
  struct Case {
    int32_t change;
    int32_t health;
    int32_t kills;
  };
  const std::vector<Case> cases = {{-150, 0, 1}, {50, 100, 0},      {-30, 70, 0},
                                   {-100, 0, 1}, {INT32_MIN, 0, 1}, {INT32_MAX, 100, 0}};
  QFEnemy* enemy = MakeMonster({});
  Step(world);
  for (const Case& c : cases) {
    enemy->health = 100;
    controller->killCount = 0;
    EXPECT_EQ(enemy->ChangeHealth(c.change), c.health) << c.change;
    EXPECT_EQ(enemy->GetHealth(), c.health);
    EXPECT_EQ(controller->killCount, c.kills) << c.change;
  }
}

TEST_F(QFEnemyTest, DeathCountsTheKillReportsItAndPaysTheHero) {
  struct Case {
    const char* name;
    bool logger;
  };
  for (const Case& c : {Case{"with the analytics logger", true}, Case{"without a logger", false}}) {
    SCOPED_TRACE(c.name);
    std::vector<AppEventsService::Params> killed;
    const int listener =
        services.AppEvents().AddListener([&killed](const std::string& name, const AppEventsService::Params* p) {
          if (name == "MonsterKilled") killed.push_back(p ? *p : AppEventsService::Params{});
        });
    Object* analytics = nullptr;
    if (c.logger) {
      analytics = world.CreateObject("Analytics");
      analytics->AddComponent<EventManager>();
    }
    controller->currentLevel = 3;
    controller->killCount = 2;
    hero->currentXP = 0;
    QFEnemy* enemy = MakeMonster({.sounds = true});
    enemy->enemyName = "Bat";
    enemy->currentRank = 4;
    enemy->baseXPReward = 30;
    Step(world);

    // The hit that empties the health is the death: one kill, one report, one reward.
    enemy->ChangeHealth(-enemy->health);
    EXPECT_EQ(controller->killCount, 3);
    EXPECT_EQ(hero->currentXP, 30);
    EXPECT_EQ(Played("die"), 1u);
    if (c.logger) {
      ASSERT_EQ(killed.size(), 1u);
      EXPECT_EQ(killed[0], (AppEventsService::Params{{"Level", "3"}, {"EnemyName", "Bat"}, {"EnemyRank", "4"}}));
    } else {
      EXPECT_TRUE(killed.empty());
    }
    // Death has no guard: another hit at zero health dies, counts and pays again.
    enemy->ChangeHealth(-1);
    EXPECT_EQ(controller->killCount, 4);
    EXPECT_EQ(hero->currentXP, 60);
    EXPECT_EQ(Played("die"), 2u);
    EXPECT_EQ(killed.size(), c.logger ? 2u : 0u);
    // Death neither hides nor removes the monster: the combat does that.
    Step(world);
    EXPECT_TRUE(enemy->GetObject().IsActiveInHierarchy());

    audio->ClearPlayedLog();
    services.AppEvents().RemoveListener(listener);
    world.Destroy(&enemy->GetObject());
    if (analytics != nullptr) world.Destroy(analytics);
    Step(world);
  }
}

TEST_F(QFEnemyTest, OneDrawDecidesWhetherAnythingDrops) {
  struct Case {
    const char* name;
    // dropChance from the draw the call will make
    float (*chance)(float draw);
    size_t copies;
  };
  const std::vector<Case> cases = {
      {"draw equal to the chance", [](float draw) { return draw; }, 0},
      {"draw just below the chance", [](float draw) { return std::nextafter(draw, 2.0f); }, 1},
      {"chance 0", [](float) { return 0.0f; }, 0},
  };
  Template* coin = LoadTemplate("DropCoin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFEnemy* enemy = MakeMonster({});
    enemy->itemDrops = {coin};
    Random peek = world.random;
    enemy->dropChance = c.chance(peek.Value());
    enemy->DropItems();
    EXPECT_EQ(Drops().size(), c.copies);
    EXPECT_EQ(enemy->dropCount, c.copies == 0 ? 1 : 0);  // a miss keeps the drops
    for (Object* drop : Drops()) world.Destroy(drop);
    world.Destroy(&enemy->GetObject());
    Step(world);
  }
}

TEST_F(QFEnemyTest, EachDropHasItsOwnPickAndScatterAndBelongsToTheLevel) {
  world.random.Seed(5);
  const std::vector<Template*> kinds = {LoadTemplate("DropCoin"), LoadTemplate("DropHeart")};
  QFEnemy* enemy = MakeMonster({.position = {4, 1, -3}});
  enemy->itemDrops = {kinds[0], kinds[1]};
  enemy->dropCount = 3;
  enemy->dropSpread = 2;
  enemy->dropChance = 1;

  Random expected = world.random;
  ASSERT_LT(expected.Value(), 1.0f);
  struct Drop {
    std::string name;
    Vector3 position;
  };
  std::vector<Drop> want;
  for (int i = 0; i < 3; ++i) {
    const int32_t pick = expected.Range(0, 2);
    const float dx = expected.Range(-2.0f, 2.0f);
    const float dz = expected.Range(-2.0f, 2.0f);
    want.push_back({kinds[static_cast<size_t>(pick)]->Name(), Vector3{4, 1, -3} + Vector3{dx, 0, dz}});
  }

  enemy->DropItems();
  const std::vector<Object*> drops = Drops();
  ASSERT_EQ(drops.size(), 3u);
  for (size_t i = 0; i < drops.size(); ++i) {
    EXPECT_EQ(drops[i]->name, want[i].name);
    EXPECT_EQ(drops[i]->GetTransform().GetPosition(), want[i].position);
    EXPECT_EQ(drops[i]->GetTransform().GetRotation().w, 1);
    EXPECT_EQ(&drops[i]->GetScene(), level);  // not the active scene: they go with the level
  }
  EXPECT_EQ(enemy->dropCount, 0);
  enemy->DropItems();
  EXPECT_EQ(Drops().size(), 3u);

  // Without templates nothing is drawn at all.
  enemy->itemDrops.clear();
  enemy->dropCount = 1;
  Random untouched = world.random;
  enemy->DropItems();
  EXPECT_EQ(world.random.NextBits(), untouched.NextBits());
  EXPECT_EQ(enemy->dropCount, 1);
}

}  // namespace
}  // namespace qd::test
