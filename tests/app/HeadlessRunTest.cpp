// Runs the built game binary as a player or a script would, and reads what it reports.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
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

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char ch : arg) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quizdelve-run-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // `environment` is prepended to the command ("NAME=value ").
  RunResult Run(const std::vector<std::string>& args, const std::string& environment = "") {
    std::string command = environment + ShellQuoted(QD_GAME_BINARY);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    command += " >" + ShellQuoted((dir / "stdout").string()) + " 2>" + ShellQuoted((dir / "stderr").string());
    RunResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadAll(dir / "stdout");
    result.err = ReadAll(dir / "stderr");
    return result;
  }

  // A headless run of the bundled content with its own data folder and journal.
  RunResult RunGame(std::vector<std::string> args) {
    std::vector<std::string> all = {"--headless", "--content", QD_CONTENT_DIR, "--data", (dir / "data").string(),
                                    "--journal", Journal().string()};
    all.insert(all.end(), args.begin(), args.end());
    return Run(all);
  }

  fs::path Journal() const { return dir / "journal.jsonl"; }

  std::vector<nlohmann::json> JournalLines() const {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : Lines(ReadAll(Journal()))) {
      nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(parsed.is_discarded()) << line;
      lines.push_back(parsed);
    }
    return lines;
  }

  fs::path dir;
};

TEST_F(HeadlessRunTest, HelpListsTheOptionsAndExitsZero) {
  const RunResult result = Run({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  for (const char* option : {"--headless", "--content", "--script", "--pref", "--bot-answers", "--seconds", "--journal"})
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

TEST_F(HeadlessRunTest, BadInputExitsTwoWithOneLine) {
  WriteFile(dir / "broken/game.json", "{\"format\":1,\n \"firstScene\": Persistent}");
  WriteFile(dir / "noscene/game.json", R"({"format":1,"firstScene":"Missing"})");
  WriteFile(dir / "script.jsonl", "{\"t\":0,\"key\":\"F1\"}\n\n{\"t\":1,\"pointer\":\"down\",\"x\":1}\n");
  WriteFile(dir / "syntax.jsonl", "{\"t\":0,\"key\":\"F1\"}\n{\"t\":1,,}\n");
  const std::string content = QD_CONTENT_DIR;
  struct Case {
    std::vector<std::string> args;
    std::string mention;
    std::string environment;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--bogus"}, "--bogus", ""},
      {{"--headless", "--seconds"}, "--seconds needs a value", ""},
      {{"--headless", "--seed", "x1"}, "x1", ""},
      {{"--headless", "--pref", "Volume=high"}, "Volume=high", ""},
      {{"--headless", "--bot-answers", "maybe"}, "maybe", ""},
      {{"--headless", "--screenshot", "shot.png"}, "--screenshot", ""},
      {{"--headless", "--content", (dir / "nowhere").string()}, "nowhere", ""},
      {{"--headless"}, "elsewhere", "QUIZDELVE_CONTENT=" + (dir / "elsewhere").string() + " "},
      {{"--headless", "--content", dir.string()}, "game.json", ""},
      {{"--headless", "--content", (dir / "broken").string()}, "broken/game.json:2:", ""},
      {{"--headless", "--content", (dir / "noscene").string()}, "Missing.scene.json", ""},
      {{"--headless", "--content", content, "--script", (dir / "none.jsonl").string()}, "none.jsonl", ""},
      {{"--headless", "--content", content, "--script", (dir / "script.jsonl").string()}, "script.jsonl:3:", ""},
      {{"--headless", "--content", content, "--script", (dir / "syntax.jsonl").string()}, "syntax.jsonl:2:8:", ""},
  };
  for (const Case& c : cases) {
    const RunResult result = Run(c.args, c.environment);
    EXPECT_EQ(result.status, 2) << c.mention << ": " << result.err;
    const std::vector<std::string> lines = Lines(result.err);
    ASSERT_EQ(lines.size(), 1u) << result.err;
    EXPECT_NE(lines[0].find(c.mention), std::string::npos) << lines[0];
  }
}

TEST_F(HeadlessRunTest, JournalEndsWithTheStateLineAfterTheFramesAsked) {
  const RunResult result = RunGame({"--seconds", "0.5", "--pref", "Volume=7", "--pref", "Best=-2147483648"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<nlohmann::json> lines = JournalLines();
  ASSERT_FALSE(lines.empty());
  for (const nlohmann::json& line : lines) {
    EXPECT_TRUE(line.contains("frame") && line.contains("t") && line.contains("kind")) << line;
  }
  const nlohmann::json& state = lines.back();
  EXPECT_EQ(state["kind"], "state");
  EXPECT_EQ(state["frame"], 30);
  EXPECT_NEAR(state["t"].get<double>(), 0.5, 1e-5);
  EXPECT_EQ(state["prefs"], (nlohmann::json{{"Best", -2147483648LL}, {"Volume", 7}}));

  // The preference file stays in the data folder given: a second run sees the values.
  const RunResult again = RunGame({"--seconds", "0"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(JournalLines().back()["prefs"]["Volume"], 7);
  EXPECT_EQ(JournalLines().back()["frame"], 0);
}

TEST_F(HeadlessRunTest, ScriptTroubleIsAWarningAndTheRunGoesOn) {
  WriteFile(dir / "calls.jsonl",
            "{\"t\":0.1,\"call\":\"NoSuchClass.Go\"}\n"
            "{\"t\":0.05,\"click\":\"Nobody/Here\"}\n"
            "{\"t\":0.2,\"answer\":\"correct\"}\n");
  const RunResult result = RunGame({"--seconds", "0.25", "--script", (dir / "calls.jsonl").string()});
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<std::pair<int64_t, std::string>> warnings;
  for (const nlohmann::json& line : JournalLines())
    if (line["kind"] == "log" && line["type"] == "Warning")
      warnings.emplace_back(line["frame"].get<int64_t>(), line["message"].get<std::string>());
  ASSERT_EQ(warnings.size(), 3u);
  // Each runs in the first frame whose time has reached its t, in the order of time.
  EXPECT_EQ(warnings[0].first, 3);
  EXPECT_NE(warnings[0].second.find("Nobody/Here"), std::string::npos);
  EXPECT_EQ(warnings[1].first, 6);
  EXPECT_NE(warnings[1].second.find("NoSuchClass"), std::string::npos);
  EXPECT_NE(warnings[1].second.find("calls.jsonl:1"), std::string::npos);
  EXPECT_EQ(warnings[2].first, 12);
  EXPECT_NE(warnings[2].second.find("answer: no combat is on"), std::string::npos);
}

TEST_F(HeadlessRunTest, AnErrorOnTheLogExitsOne) {
  // A first scene that exists but cannot be built: the loader reports it on the log stream.
  WriteFile(dir / "content/game.json", R"({"format":1,"firstScene":"Bad"})");
  WriteFile(dir / "content/scenes/Bad.scene.json", "{\"format\":1,");
  const RunResult result = RunGame({"--content", (dir / "content").string(), "--seconds", "0.1"});
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> lines = Lines(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_NE(lines[0].find("Bad"), std::string::npos) << lines[0];
  const std::vector<nlohmann::json> journal = JournalLines();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back()["kind"], "state");
}

TEST_F(HeadlessRunTest, WithoutHeadlessOrWithTheBotItSaysWhatIsMissing) {
  const RunResult windowless =
      Run({"--content", QD_CONTENT_DIR, "--data", (dir / "data").string(), "--seconds", "0.1", "--bot"});
  EXPECT_EQ(windowless.status, 0) << windowless.err;
  const std::vector<std::string> lines = Lines(windowless.err);
  ASSERT_EQ(lines.size(), 2u) << windowless.err;
  EXPECT_NE(lines[0].find("running headless"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("--bot"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace qd
