// The built-in player, run through the game binary on a small playable content folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"

namespace qd {
namespace {

using namespace qd::test;

using BotTest = HeadlessRun;

std::vector<std::string> Params(const std::vector<nlohmann::json>& events, const char* name) {
  std::vector<std::string> values;
  for (const nlohmann::json& event : events) values.push_back(event["params"][name].get<std::string>());
  return values;
}

TEST_F(BotTest, AnswersAsToldUntilTheMonsterOrTheHeroFalls) {
  // Monsters take two right answers; the hero two wrong ones. Questions last 3 s.
  struct Case {
    std::string answers;
    std::string seconds;
    std::set<std::string> outcomes;  // the trivia events' OutOfTime values
    bool heroFalls;
  };
  const std::vector<Case> cases = {
      {"correct", "8", {"Correct"}, false},
      {"wrong", "10", {"Incorrect"}, true},
      {"none", "16", {"TimeUp"}, true},
      {"mixed", "30", {"Correct", "Incorrect"}, false},
  };
  for (const Case& c : cases) {
    const RunResult result = RunGame(PlayableContent(), {"--bot", "--bot-answers", c.answers, "--seconds", c.seconds});
    EXPECT_EQ(result.status, 0) << c.answers << ": " << result.err;
    const std::vector<nlohmann::json> trivia = JournalLines("event", "Trivia");
    ASSERT_FALSE(trivia.empty()) << c.answers;
    const std::vector<std::string> outcomes = Params(trivia, "OutOfTime");
    EXPECT_EQ(std::set<std::string>(outcomes.begin(), outcomes.end()), c.outcomes) << c.answers;
    EXPECT_EQ(JournalLines("event", "MonsterKilled").empty(), c.heroFalls) << c.answers;
    EXPECT_EQ(JournalLines("event", "Level Failed").empty(), !c.heroFalls) << c.answers;
    // The game-over screen came up and its retry was clicked.
    EXPECT_EQ(JournalLines("event", "Level Reset").empty(), !c.heroFalls) << c.answers;
  }
}

TEST_F(BotTest, WaitsAHumanMomentBeforeEachClick) {
  // Within one fight a click follows the previous one by the 1.3 s turn plus the wait for the
  // next question to be seen and answered (0.5 to 1.5 s, a frame late at most).
  const RunResult result =
      RunGame(PlayableContent(), {"--bot", "--bot-answers", "mixed", "--seed", "7", "--seconds", "20"});
  EXPECT_EQ(result.status, 0) << result.err;
  int gaps = 0;
  double previous = -1;  // the fight's last click, or none
  for (const nlohmann::json& line : JournalLines()) {
    if (line["kind"] == "strike" && (line["heroHealth"] == 0 || line["monsterHealth"] == 0)) previous = -1;
    if (line["kind"] != "event" || line["name"] != "Trivia") continue;
    const double t = line["t"].get<double>();
    if (previous >= 0) {
      ++gaps;
      EXPECT_GE(t - previous, 1.3 + 0.5 - 1e-6) << line;
      EXPECT_LE(t - previous, 1.3 + 1.5 + 2.0 / 60 + 1e-6) << line;
    }
    previous = t;
  }
  EXPECT_GE(gaps, 2);
}

TEST_F(BotTest, WalksToAMonsterBeyondItsSight) {
  // The bat stands 30 units up the screen, far outside the 7 units at which it notices the hero.
  const RunResult result = RunGame(PlayableContent(), {"--bot", "--bot-answers", "correct", "--seconds", "25"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<nlohmann::json> kills = JournalLines("event", "MonsterKilled");
  EXPECT_EQ(Params(kills, "EnemyName"), (std::vector<std::string>{"Spider", "Bat"}));
}

TEST_F(BotTest, ClicksTheLevelCompleteScreensContinueOnce) {
  // The summary stays up half a second after its click; a second click would skip a level.
  WriteFile(dir / "summary.jsonl", "{\"t\":1.0,\"call\":\"QFGameController.LevelSummary\"}\n");
  const RunResult result = RunGame(PlayableContent(), {"--bot", "--bot-answers", "correct", "--seconds", "5",
                                                       "--script", (dir / "summary.jsonl").string()});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<nlohmann::json> completed = JournalLines("event", "Level Complete");
  ASSERT_EQ(completed.size(), 1u);
  const double wait = completed[0]["t"].get<double>() - 1.0;
  EXPECT_GE(wait, 0.5) << completed[0];
  EXPECT_LE(wait, 1.5 + 2.0 / 60) << completed[0];
  EXPECT_EQ(JournalLines().back()["level"], 1);
}

TEST_F(BotTest, PlaysTheBundledContentCleanly) {
  const RunResult result = RunGame({"--bot", "--bot-answers", "correct", "--seconds", "30"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_FALSE(JournalLines("event", "MonsterKilled").empty());
  EXPECT_TRUE(JournalLines("event", "Level Failed").empty());
}

TEST_F(BotTest, PlaysTheBundledLevelsFromSpawnToTheExitGate) {
  // Ten minutes of mixed answers: monsters, pickups, pots and the checkpoint on the way, the
  // exit gate once it opens, and the first-combat tutorial tapped through.
  const RunResult result = RunGame({"--bot", "--bot-answers", "mixed", "--seconds", "600"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_GE(JournalLines("event", "Level Complete").size(), 3u);
  EXPECT_FALSE(JournalLines("event", "Checkpoint Reached").empty());
  EXPECT_FALSE(JournalLines("event", "Pot Smashed").empty());
  EXPECT_FALSE(JournalLines("haptic").empty());
  const std::vector<nlohmann::json> state = JournalLines("state");
  ASSERT_FALSE(state.empty());
  EXPECT_TRUE(state.back()["prefs"].contains("CurrentLevel")) << state.back();
}

}  // namespace
}  // namespace qd
