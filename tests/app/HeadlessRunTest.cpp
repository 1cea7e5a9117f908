// Runs the built game binary as a player or a script would, and reads what it reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "platform/data/DataFolderLock.h"

namespace qd {
namespace {

using namespace qd::test;

using HeadlessRunTest = HeadlessRun;

// Run is used without RunGame's extra arguments, so --help has to work with no --headless and no
// data folder. An empty stderr means the help text went to stdout, where the options are then
// looked for.
TEST_F(HeadlessRunTest, HelpListsTheOptionsAndExitsZero) {
  const RunResult result = Run({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  for (const char* option :
       {"--headless", "--content", "--script", "--pref", "--bot-answers", "--seconds", "--journal"})
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

// Each case starts the binary as its own process through Run instead of RunGame, so that a case
// decides for itself which content, data folder and environment the game sees.
TEST_F(HeadlessRunTest, BadInputExitsTwoWithOneLine) {
  WriteFile(dir / "broken/game.json", "{\"format\":1,\n \"firstScene\": Persistent}");
  // Well-formed, but it names a scene that has no file, so the message has to name
  // Missing.scene.json and not game.json.
  WriteFile(dir / "noscene/game.json", R"({"format":1,"firstScene":"Missing"})");

  WriteFile(dir / "script.jsonl", "{\"t\":0,\"key\":\"F1\"}\n\n{\"t\":1,\"pointer\":\"down\",\"x\":1}\n");
  // Column 8 is the second comma: in {"t":1,,} the digit is character 6 and the commas are
  // characters 7 and 8, counted from 1.
  WriteFile(dir / "syntax.jsonl", "{\"t\":0,\"key\":\"F1\"}\n{\"t\":1,,}\n");
  // Script cases use the real content, so the script is the one thing wrong in them.
  const std::string content = QD_CONTENT_DIR;
  struct Case {
    std::vector<std::string> args;
    std::string mention;
    // Goes unquoted in front of the binary in the shell command, so a value that is not empty must
    // end in a space.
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
#ifdef QD_WINDOW_BUILD
      // Refused before any window opens, so no screen is needed.
      {{"--content", content, "--data", (dir / "data").string()},
       "QUIZDELVE_WINDOW_SIZE '12x'",
       "QUIZDELVE_WINDOW_SIZE=12x "},
#endif
  };
  for (const Case& c : cases) {
    const RunResult result = Run(c.args, c.environment);
    // A crash cannot pass for a refusal: Run gives -1 when the shell did not exit normally, and a
    // shell reports a killed child as 128 plus the signal number.
    EXPECT_EQ(result.status, 2) << c.mention << ": " << result.err;
    const std::vector<std::string> lines = Lines(result.err);
    // Must be an ASSERT, because lines[0] below does not exist when stderr is empty.
    ASSERT_EQ(lines.size(), 1u) << result.err;
    EXPECT_NE(lines[0].find(c.mention), std::string::npos) << lines[0];
  }
}

// The test process holds the lock itself, so the process number in the game's message has to be
// this test's own getpid().
TEST_F(HeadlessRunTest, ASecondGameOnTheSameDataFolderSaysSoAndExitsTwo) {
  DataFolderLock held;
  // An empty string means the lock was taken. The folder must be the one RunGame passes as --data,
  // or the two would not meet.
  ASSERT_EQ(held.Acquire(dir / "data"), "");
  const RunResult result = RunGame({"--seconds", "0.1"});
  EXPECT_EQ(result.status, 2) << result.err;
  const std::vector<std::string> lines = Lines(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_NE(lines[0].find("is in use by another instance of the game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << lines[0];
  // The same command succeeding after the release shows that the lock alone caused the exit with
  // 2.
  held.Release();
  EXPECT_EQ(RunGame({"--seconds", "0.1"}).status, 0);
}

TEST_F(HeadlessRunTest, JournalEndsWithTheStateLineAfterTheFramesAsked) {
  // Half a second at 60 frames per second is 30 frames. Best is set to the lowest 32-bit value to
  // check that it survives parsing, storing and the journal.
  const RunResult result = RunGame({"--seconds", "0.5", "--pref", "Volume=7", "--pref", "Best=-2147483648"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<nlohmann::json> lines = JournalLines();
  ASSERT_FALSE(lines.empty());
  for (const nlohmann::json& line : lines) {
    EXPECT_TRUE(line.contains("frame") && line.contains("t") && line.contains("kind")) << line;
  }
  // The state line has to be the last one, so a reader can take back() without searching.
  const nlohmann::json& state = lines.back();
  EXPECT_EQ(state["kind"], "state");
  EXPECT_EQ(state["frame"], 30);
  // Time is a sum of 1/60 s steps that have no exact binary form, hence the small tolerance.
  EXPECT_NEAR(state["t"].get<double>(), 0.5, 1e-5);
  // Comparing the whole object also fails on a preference nobody set.
  EXPECT_EQ(state["prefs"], (nlohmann::json{{"Best", -2147483648LL}, {"Volume", 7}}));

  // The preference file stays in the data folder given: a second run sees the values.
  const RunResult again = RunGame({"--seconds", "0"});
  EXPECT_EQ(again.status, 0) << again.err;
  // JournalLines reads the file again on each call, so this is the state after the second run.
  // Zero seconds plays no frame but still writes the state line.
  EXPECT_EQ(JournalLines().back()["prefs"]["Volume"], 7);
  EXPECT_EQ(JournalLines().back()["frame"], 0);
}

TEST_F(HeadlessRunTest, ScriptTroubleIsAWarningAndTheRunGoesOn) {
  WriteFile(dir / "calls.jsonl",
            "{\"t\":0.1,\"call\":\"NoSuchClass.Go\"}\n"
            "{\"t\":0.05,\"click\":\"Nobody/Here\"}\n"
            "{\"t\":0.2,\"answer\":\"correct\"}\n");
  // 0.25 s is 15 frames, enough to reach the last action at 0.2 s in frame 12.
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
  EXPECT_NE(warnings[2].second.find("answer correct: no combat is on"), std::string::npos) << warnings[2].second;
}

TEST_F(HeadlessRunTest, AFirstSceneThatCannotBeBuiltStopsTheRunBeforeItsFirstFrame) {
  // Unreadable content: one line naming the scene file, exit 2, no empty world played.
  WriteFile(dir / "content/game.json", R"({"format":1,"firstScene":"Bad"})");
  WriteFile(dir / "content/scenes/Bad.scene.json", "{\"format\":1,");
  // An hour would be 216000 frames, so a run that went on with an empty world would be hard to
  // miss.
  const RunResult result = RunGame(dir / "content", {"--seconds", "3600"});
  EXPECT_EQ(result.status, 2);
  const std::vector<std::string> lines = Lines(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_NE(lines[0].find("Bad.scene.json:1:"), std::string::npos) << lines[0];
  // The journal is still closed with its state line when the run is refused.
  const std::vector<nlohmann::json> journal = JournalLines();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back()["kind"], "state");
}

TEST_F(HeadlessRunTest, AScriptedFightWritesTheHealthOfBothAfterEachStrike) {
  // The monster reaches the hero standing at the spawn point and the first 3 s question is
  // asked at 2.5 s; each answer's turn takes 1.3 s. An answer before the question is a warning.
  WriteFile(dir / "fight.jsonl",
            "{\"t\":2.0,\"answer\":\"correct\"}\n"
            "{\"t\":3.0,\"answer\":\"correct\"}\n"
            "{\"t\":5.0,\"answer\":\"wrong\"}\n"
            "{\"t\":7.0,\"answer\":\"correct\"}\n");
  const RunResult result = RunGame(PlayableContent(), {"--seconds", "8", "--script", (dir / "fight.jsonl").string()});
  EXPECT_EQ(result.status, 0) << result.err;

  struct Strike {
    std::string struck;
    int heroHealth;
    int monsterHealth;
  };
  // A right answer takes 10 from the monster's 20 and a wrong one takes 50 from the hero's 100, so
  // the third strike leaves the monster at 0.
  const std::vector<Strike> expected = {{"monster", 100, 10}, {"hero", 50, 10}, {"monster", 50, 0}};
  const std::vector<nlohmann::json> strikes = JournalLines("strike");
  ASSERT_EQ(strikes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const nlohmann::json& line = strikes[i];
    EXPECT_EQ(line["struck"], expected[i].struck) << line;
    // Even the wrong answer is a click and not a timeout: with turns of 1.3 s the later questions
    // come at about 4.3 s and 6.3 s, and the answers at 5 s and 7 s fall within their 3 s.
    EXPECT_EQ(line["outOfTime"], false) << line;
    EXPECT_EQ(line["heroHealth"], expected[i].heroHealth) << line;
    EXPECT_EQ(line["heroMaxHealth"], 100) << line;
    EXPECT_EQ(line["monster"], "Spider") << line;
    EXPECT_EQ(line["monsterHealth"], expected[i].monsterHealth) << line;
    EXPECT_EQ(line["monsterMaxHealth"], 20) << line;
  }
  // The strike lands 0.3 s (18 frames) after the click that the trivia event reports.
  const std::vector<nlohmann::json> answers = JournalLines("event", "Trivia");
  // Three events for four script lines, since the early answer at 2.0 s reports none. The equal
  // sizes let strikes and answers be paired by index below.
  ASSERT_EQ(answers.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(strikes[i]["frame"].get<int>() - answers[i]["frame"].get<int>(), 18);
  EXPECT_EQ(answers[1]["params"]["OutOfTime"], "Incorrect");
  EXPECT_EQ(JournalLines("event", "MonsterKilled").size(), 1u);

  std::vector<std::string> warnings;
  for (const nlohmann::json& line : JournalLines("log"))
    if (line["type"] == "Warning") warnings.push_back(line["message"].get<std::string>());
  // The one warning belongs to the answer at 2.0 s, half a second before the first question.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("answer correct: no question is waiting for an answer"), std::string::npos) << warnings[0];
}

TEST_F(HeadlessRunTest, AnEmptyQuestionBankStopsTheRunBeforePlayNamingTheFile) {
  struct Case {
    std::string questions;  // the question file's text; empty: no file
    std::string mention;    // after the question file's full path
  };
  const std::vector<Case> cases = {
      {"{\"trivia\": [\n  {\"questionText\": \"A?\", \"options\": [\"a\", \"b\", \"c\", \"d\"],}\n]}\n", ":2:58: "},
      {"{\"trivia\": [{\"questionText\": \"A?\", \"options\": [\"a\", \"b\"]}]}", ": no question in it can be asked"},
      {"", ": cannot read"},
  };
  // Copied once, outside the loop, because fs::copy without an overwrite option fails on files
  // that already exist.
  const fs::path content = CopyOfContent(QD_CONTENT_DIR);
  const fs::path questions = content / "questions" / "questions.json";
  for (const Case& c : cases) {
    // Clears the copied file or the previous case's one, so the last case really runs without a
    // file.
    fs::remove(questions);
    if (!c.questions.empty()) WriteFile(questions, c.questions);
    const RunResult result = RunGame(content, {"--seconds", "5"});
    EXPECT_EQ(result.status, 2) << c.mention << ": " << result.err;
    const std::vector<std::string> lines = Lines(result.err);
    ASSERT_EQ(lines.size(), 1u) << result.err;
    // Joining path and mention also checks that the place or reason follows the path directly.
    EXPECT_NE(lines[0].find(questions.string() + c.mention), std::string::npos) << lines[0];
    // No frame ran: no level was started, and the state line is the first frame's.
    EXPECT_TRUE(JournalLines("event", "Level Started").empty()) << c.mention;
    ASSERT_FALSE(JournalLines().empty());
    EXPECT_EQ(JournalLines().back()["kind"], "state");
    EXPECT_EQ(JournalLines().back()["frame"], 0);
  }
}

}  // namespace
}  // namespace qd
