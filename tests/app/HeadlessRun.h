#pragma once
// Runs the built game binary as a player or a script would, and reads what it reports.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace qd::test {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char ch : arg) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A small playable game: two levels of monsters that reach the hero, a question bank, the
// game-over and level-complete screens with their buttons, 3 s questions.
inline fs::path PlayableContent() { return fs::path(QD_TEST_FIXTURES) / "app" / "content"; }

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Each test gets a temporary folder for the data folder, the journal and files it writes.
class HeadlessRun : public ::testing::Test {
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

  // A headless run of `content` with its own data folder and journal.
  RunResult RunGame(const fs::path& content, std::vector<std::string> args) {
    std::vector<std::string> all = {
        "--headless", "--content",       content.string(), "--data", (dir / "data").string(),
        "--journal",  Journal().string()};
    all.insert(all.end(), args.begin(), args.end());
    return Run(all);
  }
  RunResult RunGame(std::vector<std::string> args) { return RunGame(QD_CONTENT_DIR, std::move(args)); }

  // A copy of a content folder in the test's folder, to break or change.
  fs::path CopyOfContent(const fs::path& content) {
    const fs::path copy = dir / "content";
    fs::copy(content, copy, fs::copy_options::recursive);
    return copy;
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

  // Journal lines of one kind ("strike"), or analytics events of one name when `eventName` is set.
  std::vector<nlohmann::json> JournalLines(const std::string& kind, const std::string& eventName = "") const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : JournalLines())
      if (line["kind"] == kind && (eventName.empty() || line["name"] == eventName)) found.push_back(line);
    return found;
  }

  fs::path dir;
};

}  // namespace qd::test
