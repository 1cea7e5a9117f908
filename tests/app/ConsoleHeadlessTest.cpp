// The log console in a headless run of the game binary, driven by the keyboard test driver.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"

namespace qd {
namespace {

using namespace qd::test;

using ConsoleHeadlessTest = HeadlessRun;

// A scene of the console and its test driver, with the game's own console templates.
fs::path ConsoleContent(const fs::path& dir) {
  // The fixture is copied into the run's temporary folder so that templates and sprites can be
  // added without touching the source tree.
  const fs::path content = dir / "console-content";
  fs::copy(fs::path(QD_TEST_FIXTURES) / "console" / "content", content, fs::copy_options::recursive);
  // Copying a single file does not create its parent folder, so the folder has to exist first.
  fs::create_directories(content / "templates");
  for (const char* name : {"LogwellConsole.json", "LogwellLog.json"})
    fs::copy_file(fs::path(QD_CONTENT_DIR) / "templates" / name, content / "templates" / name);
  // The console's style shows generated icons.
  fs::copy(fs::path(QD_CONTENT_DIR) / "sprites", content / "sprites", fs::copy_options::recursive);
  return content;
}

TEST_F(ConsoleHeadlessTest, FunctionKeysReachTheConsoleAndTheStateLineCountsThem) {
  // F4 is held from 0.8 to 0.9 s while the other keys are single presses. F1 comes twice, and the
  // click comes last, before the run ends at 1.5 s.
  WriteFile(dir / "keys.jsonl",
            "{\"t\":0.5,\"key\":\"F1\"}\n"
            "{\"t\":0.6,\"key\":\"F2\"}\n"
            "{\"t\":0.7,\"key\":\"F3\"}\n"
            "{\"t\":0.8,\"key\":\"F4\",\"action\":\"down\"}\n"
            "{\"t\":0.9,\"key\":\"F4\",\"action\":\"up\"}\n"
            "{\"t\":1.0,\"key\":\"F5\"}\n"
            "{\"t\":1.1,\"key\":\"F6\"}\n"
            "{\"t\":1.2,\"key\":\"F1\"}\n"
            "{\"t\":1.3,\"click\":\"Logwell/Canvas/ToggleButton\"}\n");
  const RunResult result =
      RunGame(ConsoleContent(dir), {"--script", (dir / "keys.jsonl").string(), "--seconds", "1.5"});
  EXPECT_EQ(result.status, 1) << "errors reached the log, as F3 to F6 mean them to\n" << result.err;

  int holding = 0;
  std::vector<std::string> seen;
  for (const nlohmann::json& line : JournalLines("log")) {
    const std::string message = line["message"];
    // The number of these lines depends on the frames run while F4 is down, so they are counted
    // apart from the fixed sequence below.
    if (message == "holding F4") {
      ++holding;
      EXPECT_EQ(line["type"], "Error");
      continue;
    }
    // Only the text before the first ": " is kept, which reduces an exception to its type name; a
    // message without that separator is kept whole.
    if (message == "F1" || message == "F2" || message == "F3" || message.find("Some message") != std::string::npos ||
        message.find("NullReferenceError") != std::string::npos)
      seen.push_back(std::string(line["type"]) + " " + message.substr(0, message.find(": ")));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Log F1", "Warning F2", "Error F3", "Exception qd::NotImplementedError",
                                            "Exception qd::NullReferenceError", "Log F1"}));
  EXPECT_GE(holding, 5) << "every frame while F4 is down";

  const std::vector<nlohmann::json> states = JournalLines("state");
  ASSERT_EQ(states.size(), 1u);
  const nlohmann::json& console = states[0]["console"];
  EXPECT_EQ(console["info"], 2);
  EXPECT_EQ(console["warning"], 1);
  // One error from F3, one for each held frame and two exceptions: with 6 held frames the console
  // must show 9.
  EXPECT_EQ(console["error"], 1 + holding + 2);
  EXPECT_EQ(console["open"], true) << "the toggle button opened it";
}

}  // namespace
}  // namespace qd
