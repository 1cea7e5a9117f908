// Plays the bundled game headless from a fresh data folder and reads its journal: launch,
// stored progress, rank and the move to the next level, end to end through the real content.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace qd {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char ch : arg) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// One headless run of the game binary on the bundled content, in a folder of its own.
class GameRun {
 public:
  GameRun() {
    std::string pattern = (fs::temp_directory_path() / "quizdelve-game-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir = pattern;
  }
  ~GameRun() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Script lines go to a file passed with --script. Returns the exit status.
  int Play(std::vector<std::string> args, const std::vector<std::string>& script) {
    if (!script.empty()) {
      std::ofstream out(dir / "script.jsonl", std::ios::binary);
      for (const std::string& line : script) out << line << '\n';
      args.insert(args.end(), {"--script", (dir / "script.jsonl").string()});
    }
    std::string command = ShellQuoted(QD_GAME_BINARY) + " --headless --content " + ShellQuoted(QD_CONTENT_DIR) +
                          " --data " + ShellQuoted((dir / "data").string()) + " --journal " +
                          ShellQuoted((dir / "journal.jsonl").string());
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    command += " >" + ShellQuoted((dir / "stdout").string()) + " 2>" + ShellQuoted((dir / "stderr").string());
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Stderr() const { return ReadAll(dir / "stderr"); }

  std::vector<nlohmann::json> Journal() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadAll(dir / "journal.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
  }

 private:
  fs::path dir;
};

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

TEST(GameRun, LaunchStoredProgressAndNextLevelShowInTheJournal) {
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
      {"stored level 2 and 149 XP, then the next level",
       {"--seconds", "1", "--pref", "CurrentLevel=2", "--pref", "PlayerXP=149"},
       {nextLevel},
       "Player rank: 3",
       {"Level Started 2", "Level Complete 2", "Level Started 1"},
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
    GameRun run;
    EXPECT_EQ(run.Play(c.args, c.script), 0) << run.Stderr();
    const std::vector<nlohmann::json> journal = run.Journal();
    ASSERT_FALSE(journal.empty());
    for (const nlohmann::json& line : journal) ASSERT_FALSE(line.is_discarded());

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
}  // namespace qd
