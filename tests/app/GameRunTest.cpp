// Plays the bundled game headless from a fresh data folder and reads its journal: launch,
// stored progress, rank and the move to the next level, end to end through the real content.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"

namespace qd::test {
namespace {

// "Level Started 0", "Level Complete 0": the level events in order, with their level.
std::vector<std::string> LevelEvents(const std::vector<nlohmann::json>& journal) {
  std::vector<std::string> events;
  for (const nlohmann::json& line : journal) {
    if (line.value("kind", "") != "event") continue;
    const std::string name = line.value("name", "");
    if (!name.starts_with("Level ")) continue;
    events.push_back(name + " " + line["params"].value("Level", "?"));
  }
  return events;
}

std::vector<std::string> LogMessages(const std::vector<nlohmann::json>& journal, const std::string& type) {
  std::vector<std::string> messages;
  for (const nlohmann::json& line : journal)
    if (line.value("kind", "") == "log" && line.value("type", "") == type)
      messages.push_back(line.value("message", ""));
  return messages;
}

bool Contains(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines)
    if (line == wanted) return true;
  return false;
}

class GameRun : public HeadlessRun {
 protected:
  // One run on the bundled content with a data folder of its own; script lines go to a file.
  RunResult Play(std::vector<std::string> args, const std::vector<std::string>& script) {
    fs::remove_all(dir / "data");
    if (!script.empty()) {
      std::string text;
      for (const std::string& line : script) text += line + "\n";
      WriteFile(dir / "script.jsonl", text);
      args.insert(args.end(), {"--script", (dir / "script.jsonl").string()});
    }
    return RunGame(std::move(args));
  }
};

TEST_F(GameRun, LaunchStoredProgressAndNextLevelShowInTheJournal) {
  const std::string nextLevel = R"({"t":0.5,"call":"QFGameController.NextLevel"})";
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::vector<std::string> script;
    std::string rankLine;
    std::vector<std::string> levelEvents;
    int level;  // of the final state
    int rank;
    int xp;
    std::map<std::string, int> prefs;  // stored keys the final state must show
  };
  const std::vector<Case> cases = {
      {"fresh launch", {"--seconds", "1"}, {}, "Player rank: 1", {"Level Started 0"}, 0, 1, 0, {}},
      // The last level goes on with the level after the first.
      {"stored last level and 149 XP, then the next level",
       {"--seconds", "1", "--pref", "CurrentLevel=5", "--pref", "PlayerXP=149"},
       {nextLevel},
       "Player rank: 3",
       {"Level Started 5", "Level Complete 5", "Level Started 1"},
       1,
       3,
       149,
       {{"CurrentLevel", 1}, {"PlayerXP", 149}, {"PlayerPreviousRank", 1}}},
      {"148 XP, then the next level",
       {"--seconds", "1", "--pref", "PlayerXP=148"},
       {nextLevel},
       "Player rank: 2",
       {"Level Started 0", "Level Complete 0", "Level Started 1"},
       1,
       2,
       148,
       {{"CurrentLevel", 1}, {"PlayerXP", 148}, {"PlayerPreviousRank", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult run = Play(c.args, c.script);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> journal = JournalLines();
    ASSERT_FALSE(journal.empty());

    EXPECT_EQ(LevelEvents(journal), c.levelEvents);
    const std::vector<std::string> logs = LogMessages(journal, "Log");
    EXPECT_TRUE(Contains(logs, "Initializing player info"));
    EXPECT_TRUE(Contains(logs, c.rankLine)) << c.rankLine;
    // The content loads and plays without a fault or a complaint of the engine.
    for (const char* type : {"Error", "Exception", "Warning"})
      EXPECT_EQ(LogMessages(journal, type), std::vector<std::string>{}) << type;

    const nlohmann::json& state = journal.back();
    ASSERT_EQ(state.value("kind", ""), "state");
    for (const char* key : {"level", "rank", "xp", "health", "maxHealth", "coins", "coinCount", "killCount",
                            "potSmashed", "answerCount", "prefs"})
      EXPECT_TRUE(state.contains(key)) << key;
    EXPECT_EQ(state.value("level", -1), c.level);
    EXPECT_EQ(state.value("rank", -1), c.rank);
    EXPECT_EQ(state.value("xp", -1), c.xp);
    EXPECT_EQ(state.value("health", -1), state.value("maxHealth", -2));
    for (const char* counter : {"coins", "coinCount", "killCount", "potSmashed", "answerCount"})
      EXPECT_EQ(state.value(counter, -1), 0) << counter;
    for (const auto& [key, value] : c.prefs) EXPECT_EQ(state["prefs"].value(key, -1), value) << key;
  }
}

}  // namespace
}  // namespace qd::test
