/*
 * Drives the game controller through launches, level changes, deaths, restarts and pauses in the
 * miniature game, and checks what the player, the stored preferences and the analytics would see.
 * Tests prepare the game before Launch, because preferences and scene values are read while the
 * persistent scene is created. They then step an exact number of frames, often stopping one frame
 * short of a delayed action to show that it has not happened yet, and once more to show that it
 * has. Scene loads take effect at the start of the following frame, which is why many counts have
 * one frame added.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flow/FlowTestWorld.h"
#include "flow/PrefKeys.h"
#include "flow/QFGameController.h"
#include "flow/QFLevelLoader.h"
#include "platform/physics/SphereCollider.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "ui/QFUnitInfo.h"

namespace qd::test {
namespace {

// The first frame of a launch builds the persistent scene and runs the first ticks; delayed
// calls scheduled there fall due 0.1 s, 6 frames of 1/60 s, later.
constexpr int spawnFrames = 6;

// Positions pass through float arithmetic, so they are compared by distance with a small
// tolerance.
bool Near(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-4f; }

// The framework constructs a new fixture for each test, so every test gets its own world,
// preferences and event list.
class GameControllerTest : public ::testing::Test {
 protected:
  FlowTestWorld game;
  // Usable only after the first frame following Launch, as the Ref is empty before.
  QFGameController& Controller() { return *game.controller; }
  KRPlayer& Hero() { return *game.hero; }
  // One frame builds the persistent scene and asks for the level; the six after it reach the
  // delayed spawn.
  void LaunchAndSpawn() {
    game.Launch();
    game.Step(1 + spawnFrames);
  }
  // The cause must be set first: the health change reports the failed level at once, and that
  // report carries the cause. The amount is far beyond any health the hero has here, so a single
  // call kills.
  void Kill(const std::string& cause) {
    Hero().lastHitBy = cause;
    Hero().ChangeHealth(-100000);
  }
  Object* SpawnPoint() { return game.Find("PlayerSpawnPoint"); }
};

TEST_F(GameControllerTest, LaunchReadsProgressBeforeFirstTicksThenLoadsAndSpawns) {
  game.prefs.SetInt(PrefKeys::CurrentLevel, 1);
  game.prefs.SetInt(PrefKeys::PlayerXP, 149);
  game.prefs.SetInt(PrefKeys::PlayerPreviousRank, 3);
  // Starts capturing before the launch so that the messages of the creation work are included.
  LogCapture log;
  game.Launch();
  // A single frame covers both the creation work and the first ticks. The level has been asked for
  // by then but is not loaded yet.
  game.Step();

  // Creation work: stored progress read and the rank computed, all before the first ticks.
  EXPECT_EQ(Controller().currentLevel, 1);
  EXPECT_EQ(Hero().currentXP, 149);
  EXPECT_EQ(Hero().previousRank, 3);
  EXPECT_EQ(Hero().currentRank, 3);
  EXPECT_EQ(game.world.time.targetFrameRate, 60);
  EXPECT_EQ(Controller().thisCamera, game.camera);
  EXPECT_TRUE(game.services.AppEvents().IsInitialized());
  std::vector<std::string> lines;
  for (const auto& e : log.entries)
    if (e.type == LogType::Log) lines.push_back(e.message);
  // Must stop the test if there are too few lines, as the next check steps back three from the
  // end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"Player rank: 3", "Initializing player info", "1"}));
  ASSERT_EQ(game.CountEvents("Level Started"), 1u);
  EXPECT_EQ(game.LastParam("Level Started", "Level"), "1");

  // The level comes in at the start of the next frame, the hero 0.1 s after the load began.
  EXPECT_FALSE(game.IsLoaded("Level1"));
  game.Step();
  ASSERT_TRUE(game.IsLoaded("Level1"));
  // With the launch frame and the loading frame this makes 6 frames, one short of the spawn. The
  // next step is the seventh, 0.1 s after the frame that asked for the level.
  game.Step(spawnFrames - 2);
  EXPECT_FALSE(Near(Hero().GetTransform().GetPosition(), {3, 0, 4}));
  EXPECT_EQ(FlowTestWorld::Count(*game.crossFade, "Play:FadeIn"), 0u);
  game.Step();
  EXPECT_TRUE(Near(Hero().GetTransform().GetPosition(), {3, 0, 4}));
  EXPECT_EQ(FlowTestWorld::Count(*game.heroAnimator, "Play:Spawn"), 1u);
  EXPECT_EQ(FlowTestWorld::Count(*game.heroAnimator, "SetBool:IsDead=false"), 1u);
  EXPECT_EQ(FlowTestWorld::Count(*game.crossFade, "Play:FadeIn"), 1u);
  // The full two seconds are still there in the frame of the spawn.
  EXPECT_FLOAT_EQ(Hero().invinsible, 2);
  EXPECT_FALSE(Hero().isDead);
}

TEST_F(GameControllerTest, LevelCompleteScreenPlaysOutroAndHidesHalfASecondAfterTheLoad) {
  game.Launch();
  game.Step();
  EXPECT_EQ(FlowTestWorld::Count(*game.levelCompleteAnimator, "Play:Outro"), 1u);
  // The wait counts from the launch frame: after 29 more frames the screen still shows, and the
  // 30th, at 30/60 = 0.5 s, hides it.
  game.Step(29);
  EXPECT_TRUE(game.levelComplete->IsActiveSelf());
  game.Step();
  EXPECT_FALSE(game.levelComplete->IsActiveSelf());
  // Hidden, the screen is not asked for its "Outro" again.
  Controller().LoadLevel();
  EXPECT_EQ(FlowTestWorld::Count(*game.levelCompleteAnimator, "Play:Outro"), 1u);
}

TEST_F(GameControllerTest, CoinCounterFormatsAndCountsPickups) {
  struct Case {
    int32_t change;
    int32_t coins;
    int32_t pickups;
    const char* label;
  };
  // The rows run in sequence on one controller, so each total builds on the last: 42, 42, 2,
  // 1234569, -10. Only a change above zero counts as a pickup. Labels have at least six digits and
  // the minus sign is not one of them, so -10 reads "-000010", where printf's "%06d" would give
  // "-00010".
  const std::vector<Case> cases{
      {42, 42, 1, "000042"},         {0, 42, 1, "000042"}, {-40, 2, 1, "000002"}, {1234567, 1234569, 2, "1234569"},
      {-1234579, -10, 2, "-000010"},
  };
  LaunchAndSpawn();
  // Taken as a starting value because the launch may already have played the animation.
  size_t bounces = FlowTestWorld::Count(*game.coinsAnimator, "Play:Bounce");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Controller().ChangeCoins(c.change);
    EXPECT_EQ(Controller().coins, c.coins);
    EXPECT_EQ(Controller().GetCoins(), c.coins);
    EXPECT_EQ(Controller().coinCount, c.pickups);
    EXPECT_EQ(game.coinsText->text, c.label);
    // One bounce for every change, even one of zero or below.
    EXPECT_EQ(FlowTestWorld::Count(*game.coinsAnimator, "Play:Bounce"), ++bounces);
  }
  // Emptied first, so that the text found afterwards must have been written by StartGame.
  game.coinsText->text.clear();
  Controller().StartGame();
  EXPECT_EQ(game.coinsText->text, "-000010");
}

TEST_F(GameControllerTest, SummaryShowsCountersWithFourDigits) {
  LaunchAndSpawn();
  // Lets the half-second hiding from the launch pass first. Otherwise the screen would still be
  // showing from the launch, and the check below that it is active would prove nothing.
  game.Step(30);
  ASSERT_FALSE(game.levelComplete->IsActiveSelf());
  Controller().answerCount = 12;
  Controller().killCount = 7;
  Controller().coinCount = 12345;
  Controller().LevelSummary();
  Controller().FadeOut();
  EXPECT_TRUE(game.levelComplete->IsActiveSelf());
  EXPECT_EQ(FlowTestWorld::Count(*game.levelCompleteAnimator, "Play:Intro"), 1u);
  EXPECT_EQ(FlowTestWorld::Count(*game.crossFade, "Play:FadeOut"), 1u);
  // Reads a label through its path below the screen object, so the names here must match those
  // built in the test world.
  auto label = [&](const char* stat) {
    return game.levelComplete->FindChild(std::string("Victory/Stats/") + stat + "/Text")->GetComponent<Text>()->text;
  };
  EXPECT_EQ(label("StatAnswers"), "0012");
  EXPECT_EQ(label("StatKills"), "0007");
  // Four digits are a minimum: a longer number is shown whole.
  EXPECT_EQ(label("StatCoins"), "12345");
}

TEST_F(GameControllerTest, NextLevelWrapsToRepeatFromLevelAndStoresProgressEachTime) {
  LaunchAndSpawn();
  Hero().currentXP = 321;
  Hero().previousRank = 4;
  Controller().killCount = 2;
  Controller().potSmashed = 1;
  Controller().coins = 9;
  std::vector<int32_t> played;
  std::vector<int32_t> stored;
  // From level 0 with three levels and a repeat index of 1, the moves go 1, 2, then back to 1
  // rather than 0, then 2 and 1.
  for (int i = 0; i < 5; ++i) {
    const std::string leaving = game.levels.at(static_cast<size_t>(Controller().currentLevel));
    Controller().NextLevel();
    // Read before any frame is stepped, so the progress must be stored within the NextLevel call
    // itself.
    stored.push_back(game.prefs.GetInt(PrefKeys::CurrentLevel, -1));
    played.push_back(Controller().currentLevel);
    EXPECT_EQ(game.prefs.GetInt(PrefKeys::PlayerXP, -1), 321);
    EXPECT_EQ(game.prefs.GetInt(PrefKeys::PlayerPreviousRank, -1), 4);
    EXPECT_EQ(Controller().killCount, 0);
    EXPECT_EQ(Controller().potSmashed, 0);
    game.Step();
    EXPECT_TRUE(game.IsLoaded(game.levels.at(static_cast<size_t>(Controller().currentLevel))));
    // A move onto the same scene would rightly leave that name loaded, so the old level is checked
    // only when the names differ.
    if (leaving != game.levels.at(static_cast<size_t>(Controller().currentLevel))) {
      EXPECT_FALSE(game.IsLoaded(leaving));
    }
  }
  EXPECT_EQ(played, (std::vector<int32_t>{1, 2, 1, 2, 1}));
  EXPECT_EQ(stored, played);
  EXPECT_EQ(game.CountEvents("Level Complete"), 5u);
  // Index 0 is the "Level Started" of the launch. The parameters show the values from before the
  // reset: 2 kills and 1 pot, although both counters read 0 once the call returns.
  const std::vector<std::pair<std::string, std::string>> first = game.events.at(1).params;
  EXPECT_EQ(game.events.at(1).name, "Level Complete");
  EXPECT_EQ(first, (AppEventsService::Params{
                       {"Level", "0"}, {"KillCount", "2"}, {"PotSmashed", "1"}, {"CoinsCollected", "9"}}));
}

TEST_F(GameControllerTest, RepeatingTheSameLevelGivesAFreshCopy) {
  // With two levels and a repeat index of 1, the level after the last is the last one again.
  game.levels = {"Level0", "Level1"};
  LaunchAndSpawn();
  Controller().NextLevel();
  game.Step(1 + spawnFrames);
  // Held as a Ref because it turns false when its object is destroyed; a plain pointer could not
  // show that the old copy is gone.
  Ref<Object> firstCopy = SpawnPoint();
  ASSERT_TRUE(firstCopy);
  Controller().NextLevel();  // the last level: on with index 1, the same scene
  EXPECT_EQ(Controller().currentLevel, 1);
  game.Step();
  EXPECT_FALSE(firstCopy);
  EXPECT_TRUE(game.IsLoaded("Level1"));
  EXPECT_NE(SpawnPoint(), nullptr);
}

TEST_F(GameControllerTest, GameOverShowsTheScreenAndStopsTimeTwoSecondsAfterTheDeath) {
  LaunchAndSpawn();
  Controller().killCount = 3;
  Controller().potSmashed = 1;
  Controller().coins = 8;
  Kill("spike");
  // Sent in the moment of death, two seconds before the screen appears.
  ASSERT_EQ(game.CountEvents("Level Failed"), 1u);
  EXPECT_EQ(
      game.events.back().params,
      (AppEventsService::Params{
          {"Level", "0"}, {"KillCount", "3"}, {"PotSmashed", "1"}, {"CoinsCollected", "8"}, {"KilledBy", "spike"}}));
  // 119 frames are just under two seconds; the 120th shows the screen and stops time.
  game.Step(119);
  EXPECT_FALSE(game.gameOver->IsActiveSelf());
  EXPECT_EQ(game.world.time.timeScale, 1);
  game.Step();
  EXPECT_TRUE(game.gameOver->IsActiveSelf());
  EXPECT_EQ(game.world.time.timeScale, 0);
  // With a time scale of 0 the game clock must not move, although frames still run.
  const double frozen = game.world.time.time;
  game.Step(30);
  EXPECT_EQ(game.world.time.time, frozen);
  // The hero is dead once: a second blow starts no second game over.
  Kill("na");
  EXPECT_EQ(game.CountEvents("Level Failed"), 1u);
}

TEST_F(GameControllerTest, RestartWithoutCheckpointReloadsTheLevelAndKeepsLaunchCounters) {
  LaunchAndSpawn();
  Ref<Object> oldSpawn = SpawnPoint();
  Kill("Monster:Spider");
  // Waits until the game over screen is up and time has stopped, so the restart has both to undo.
  game.Step(120);
  Controller().killCount = 3;
  Controller().potSmashed = 2;
  Controller().coins = 5;
  Controller().coinCount = 2;
  Controller().answerCount = 4;
  // The restart works out the statistics afresh from this rank, which gives the 150 health checked
  // below.
  Hero().currentRank = 3;
  // Shown by hand so that the restart has something to hide.
  game.levelComplete->SetActive(true);
  game.events.clear();

  Controller().RestartLevel();
  // The reset is reported first and still carries the old 3 and 2; the counters go to zero before
  // the level starts again.
  EXPECT_EQ(game.EventNames(), (std::vector<std::string>{"Level Reset", "Level Started"}));
  EXPECT_EQ(game.events.front().params,
            (AppEventsService::Params{{"Level", "0"}, {"KillCount", "3"}, {"PotSmashed", "2"}}));
  // Kills and pots belong to one attempt at a level and are cleared. Coins, pickups and answers
  // last as long as the launch.
  EXPECT_EQ(Controller().killCount, 0);
  EXPECT_EQ(Controller().potSmashed, 0);
  EXPECT_EQ(Controller().coins, 5);
  EXPECT_EQ(Controller().coinCount, 2);
  EXPECT_EQ(Controller().answerCount, 4);
  EXPECT_EQ(Hero().health, 150);
  EXPECT_EQ(Hero().maxHealth, 150);
  // No frame has been stepped since the restart, so time, screens and camera mode are all put
  // right within the call.
  EXPECT_EQ(game.world.time.timeScale, 1);
  EXPECT_FALSE(game.gameOver->IsActiveSelf());
  EXPECT_FALSE(game.levelComplete->IsActiveSelf());
  EXPECT_FALSE(game.pauseButton->IsActiveSelf());
  EXPECT_EQ(game.cameraAnimator->GetInteger("CameraMode"), 1);
  EXPECT_TRUE(game.ui->IsInvoking("EnableDragToMoveText"));

  game.Step();
  EXPECT_FALSE(oldSpawn);
  EXPECT_TRUE(game.IsLoaded("Level0"));
  // Moved far away so that its return to the level's spawn point can only come from a new spawn.
  Hero().GetTransform().SetPosition({9, 9, 9});
  game.Step(spawnFrames);
  EXPECT_TRUE(Near(Hero().GetTransform().GetPosition(), {1, 0, 2}));
  EXPECT_TRUE(Hero().IsEnabled());
  EXPECT_FALSE(Hero().isDead);
}

TEST_F(GameControllerTest, RestartAtATouchedCheckpointKeepsTheLevelAndItsCounters) {
  game.levelContents["Level0"].enemies = 2;
  game.levelContents["Level0"].checkpoint = true;
  LaunchAndSpawn();
  Ref<Object> spawn = SpawnPoint();
  // Set directly instead of walking the hero into the checkpoint; the spawn point is then moved by
  // hand as well.
  game.world.FindObjectOfType<QFCheckpoint>()->isPicked = true;
  spawn->GetTransform().SetPosition({7, 0, 7});  // where the touched checkpoint put it
  std::vector<Ref<QFEnemy>> enemies;
  for (QFEnemy* enemy : game.world.FindObjectsOfType<QFEnemy>()) {
    // Switched off beforehand, so that finding them enabled at the end proves the restart did it.
    enemy->SetEnabled(false);
    enemies.emplace_back(enemy);
  }
  Kill("spike");
  game.Step(120);
  Controller().killCount = 1;
  Controller().potSmashed = 2;
  game.events.clear();

  Controller().RestartLevel();
  // No "Level Started" here, since the level goes on rather than beginning again, and for the same
  // reason its counters stay.
  EXPECT_EQ(game.EventNames(), (std::vector<std::string>{"Level Reset"}));
  EXPECT_EQ(Controller().killCount, 1);
  EXPECT_EQ(Controller().potSmashed, 2);
  EXPECT_EQ(game.world.time.timeScale, 1);
  EXPECT_EQ(Hero().health, Hero().maxHealth);
  // Nothing is loaded this time, so the delay counts from the call itself: five frames are too few
  // and the sixth places the hero.
  game.Step(spawnFrames - 1);
  EXPECT_FALSE(Near(Hero().GetTransform().GetPosition(), {7, 0, 7}));
  game.Step();
  EXPECT_TRUE(Near(Hero().GetTransform().GetPosition(), {7, 0, 7}));
  EXPECT_TRUE(spawn);  // the level was not reloaded
  // 6 frames have passed and 23 more make 29. The enemies come back on the 30th, half a second
  // after the restart.
  game.Step(30 - spawnFrames - 1);
  for (const auto& enemy : enemies) EXPECT_FALSE(enemy->IsEnabled());
  game.Step();
  for (const auto& enemy : enemies) EXPECT_TRUE(enemy->IsEnabled());
}

TEST_F(GameControllerTest, PauseStopsTimeUntilResume) {
  LaunchAndSpawn();
  Controller().Pause();
  EXPECT_EQ(game.world.time.timeScale, 0);
  Controller().Resume();
  EXPECT_EQ(game.world.time.timeScale, 1);
}

TEST_F(GameControllerTest, SpawnWithoutSpawnPointLeavesTheHeroWhereItWas) {
  game.levelContents["Level0"].spawnPoint = false;
  game.Launch();
  game.Step();
  // Placed here after the launch frame and before the spawn is due, so any move by the spawn would
  // show.
  Hero().GetTransform().SetPosition({4, 0, -4});
  game.Step(spawnFrames);
  EXPECT_TRUE(Near(Hero().GetTransform().GetPosition(), {4, 0, -4}));
  EXPECT_EQ(FlowTestWorld::Count(*game.heroAnimator, "Play:Spawn"), 0u);
}

// The stored rank holds from the first frame, in the statistics and on the world panel; a
// rank-up shows there too.
TEST_F(GameControllerTest, ARelaunchedHeroFightsWithItsStoredRanksStatistics) {
  game.prefs.SetInt(PrefKeys::PlayerXP, 500);
  game.prefs.SetInt(PrefKeys::PlayerPreviousRank, 5);
  Ref<Text> rankLabel;
  // The panel has to exist before the creation work runs, so it is built in the callback. The
  // label is captured by reference and declared outside, as the callback runs only during the
  // launch frame.
  game.configure = [&rankLabel](FlowTestWorld& g) {
    Object* panelObject = g.world.CreateObject("PlayerInfoWorld", nullptr, &g.ui->GetObject().GetTransform());
    QFUnitInfo* panel = panelObject->AddComponent<QFUnitInfo>();
    panel->healthBar = g.world.CreateObject("Bar", nullptr, &panelObject->GetTransform())->AddComponent<Slider>();
    rankLabel = g.world.CreateObject("Rank", nullptr, &panelObject->GetTransform())->AddComponent<Text>();
    panel->rankText = rankLabel;
    g.ui->playerInfoWorld = panel;
  };
  game.Launch();
  game.Step();
  EXPECT_EQ(Hero().currentRank, 5);
  EXPECT_EQ(Hero().maxHealth, 200);
  EXPECT_EQ(Hero().health, 200);
  EXPECT_EQ(Hero().damage, 90);
  ASSERT_TRUE(rankLabel);
  EXPECT_EQ(rankLabel->text, "LVL 5");
  Hero().invinsible = 0;
  Hero().AddXP(250);  // 750: rank 6
  EXPECT_EQ(rankLabel->text, "LVL 6");
}

TEST_F(GameControllerTest, TheGameOverScreenNamesWhatKilledTheHero) {
  // Three kinds of cause: the fixed word for spikes, a monster whose name follows "Monster:", and
  // any other text, here "na", which falls back to "The monster".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"spike", "The spikes got the better of you."},
      {"Monster:Slime", "The Slime got the better of you."},
      {"na", "The monster got the better of you."},
  };
  for (const auto& [cause, message] : cases) {
    SCOPED_TRACE(cause);
    // Each cause needs a launch and a death of its own, so every pass builds a separate world, and
    // the fixture's Kill, which acts on its own game, is not used.
    FlowTestWorld fresh;
    // The miniature game over screen has no text of its own, so the label is added here under the
    // name the check looks up.
    fresh.configure = [](FlowTestWorld& g) {
      g.world.CreateObject("Message", nullptr, &g.gameOver->GetTransform())->AddComponent<Text>();
    };
    fresh.Launch();
    fresh.Step(1 + spawnFrames);
    fresh.hero->lastHitBy = cause;
    fresh.hero->ChangeHealth(-100000);
    fresh.Step(120);
    ASSERT_TRUE(fresh.gameOver->IsActiveSelf());
    EXPECT_EQ(fresh.gameOver->FindChild("Message")->GetComponent<Text>()->text, message);
  }
}

// Die, then restart the whole game from the settings while time stands still: the new game runs.
TEST_F(GameControllerTest, ARestartMadeWhileTimeStandsStillStartsARunningGame) {
  LaunchAndSpawn();
  // The miniature game has no level loader, so one is added to the controller's object.
  Controller().GetObject().AddComponent<QFLevelLoader>();
  Kill("spike");
  // Ten frames beyond the two seconds, so time is certainly standing still when the restart is
  // asked for.
  game.Step(130);
  ASSERT_EQ(game.world.time.timeScale, 0);
  game.world.FindObjectOfType<QFLevelLoader>()->RestartLevel();
  // Real frames still run at a time scale of 0, which is what lets the restart load and then set
  // time going again.
  game.Step(2 + spawnFrames);
  EXPECT_EQ(game.world.time.timeScale, 1);
  EXPECT_TRUE(Hero().IsEnabled());
  EXPECT_FALSE(Hero().isDead);
  EXPECT_TRUE(Near(Hero().GetTransform().GetPosition(), {1, 0, 2}));
}

// Nothing of a level touches the hero before its spawn: its trigger volume is off from the
// load until the hero stands at the spawn point.
TEST_F(GameControllerTest, TheHeroCannotBeTouchedBetweenALevelsLoadAndItsSpawn) {
  // The miniature hero has no collider, so one is added before its creation work.
  game.configure = [](FlowTestWorld& g) { g.hero->GetObject().AddComponent<SphereCollider>(); };
  game.Launch();
  // The level is loaded after the second frame, while the spawn is due only in the seventh.
  game.Step(2);
  Collider* body = Hero().GetComponent<Collider>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->IsEnabled());
  game.Step(spawnFrames);
  EXPECT_TRUE(body->IsEnabled());
  Controller().NextLevel();
  // Checked without stepping a frame: the volume must go off within the call, before the old level
  // is left.
  EXPECT_FALSE(body->IsEnabled());
  game.Step(1 + spawnFrames);
  EXPECT_TRUE(body->IsEnabled());
}

// The rule is a static function of level and time, so it needs no world.
TEST(GameControllerRatePrompt, OffersItOnEveryFifthLevelAfterAMinuteOfRealTime) {
  struct Case {
    int32_t level;
    double seconds;
    bool offered;
  };
  // Level 0 is refused although it divides by five, exactly 60 seconds is not enough, and level 3
  // is refused however long the game has run.
  const std::vector<Case> cases{
      {0, 1000, false}, {5, 59.9, false}, {5, 60, false},  {5, 60.1, true},
      {10, 61, true},   {10, 30, false},  {3, 100, false}, {15, 61, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.seconds));
    EXPECT_EQ(QFGameController::RatePromptDue(c.level, c.seconds), c.offered);
  }
}

// One launch with a stored index: the level list, the stored value, the index the controller
// should end up with, and the scene that should load.
struct StoredLevelCase {
  std::vector<std::string> levels;
  int32_t stored;
  int32_t played;
  const char* loaded;  // null: nothing loads
};

class StoredLevelTest : public ::testing::TestWithParam<StoredLevelCase> {};

TEST_P(StoredLevelTest, OutOfRangeIndexIsKeptInTheListWithOneWarning) {
  const StoredLevelCase& c = GetParam();
  FlowTestWorld game;
  // Both the list and the stored index must be in place before the launch reads them.
  game.levels = c.levels;
  game.prefs.SetInt(PrefKeys::CurrentLevel, c.stored);
  LogCapture log;
  game.Launch();
  game.Step(2);
  size_t warnings = 0;
  // Counts only warnings that mention 'levels' in quotes, so unrelated warnings do not disturb the
  // result. Each match adds one.
  for (const auto& e : log.entries)
    warnings += e.type == LogType::Warning && e.message.find("'levels'") != std::string::npos;
  // The sign is tested first, because a negative index turned into size_t would become a huge
  // number.
  const bool inRange = c.stored >= 0 && static_cast<size_t>(c.stored) < c.levels.size();
  EXPECT_EQ(warnings, inRange ? 0u : 1u);
  EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0u);
  EXPECT_EQ(game.controller->currentLevel, c.played);
  if (c.loaded != nullptr) {
    EXPECT_TRUE(game.IsLoaded(c.loaded));
  }
  // The persistent scene is always one of them, so a loaded level makes two and an empty list
  // leaves one.
  EXPECT_EQ(game.world.LoadedScenes().size(), c.loaded != nullptr ? 2u : 1u);
}

// An index in range is kept without a warning. Too high goes to the last level (7 becomes 2, and 1
// becomes 0 in a list of one), and below zero goes to the first. An empty list has no valid index,
// so the 4 stays as it is, with one warning and no level loaded.
INSTANTIATE_TEST_SUITE_P(GameControllerTest, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{{"Level0", "Level1", "Level2"}, 2, 2, "Level2"},
                                           StoredLevelCase{{"Level0", "Level1", "Level2"}, 7, 2, "Level2"},
                                           StoredLevelCase{{"Level0", "Level1", "Level2"}, -3, 0, "Level0"},
                                           StoredLevelCase{{"Level0"}, 1, 0, "Level0"},
                                           StoredLevelCase{{}, 4, 4, nullptr}));

}  // namespace
}  // namespace qd::test
