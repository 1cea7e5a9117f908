/*
 * Writes to a Journal in a temporary folder and reads the file back to check its format of one
 * JSON object per line. Entries come from direct Write calls or from a LogStream the journal is
 * subscribed to, and both start from the fixture's Time, which tests may change after the journal
 * is made. Refused input, a path that cannot be opened and the end of a subscription are covered
 * as well.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/FileLines.h"
#include "common/TempFolder.h"
#include "platform/headless/Journal.h"
#include "platform/log/LogStream.h"
#include "platform/time/Time.h"

namespace qd {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override { file = dir / "journal.jsonl"; }

  // Read while the journal is still open: every line must already be on disk.
  std::vector<std::string> Lines() const { return test::FileLines(file); }

  TempFolder temp;
  // Initialised from temp, so temp has to stay declared above it.
  fs::path dir = temp.path;
  fs::path file;
  Time time;
};

TEST_F(JournalTest, LinesStartWithFrameTimeAndKindAndAreOnDiskAtOnce) {
  Journal journal(file, time);
  time.frameCount = 3;
  // The float 1/60 widened to double makes this slightly more than 0.05, yet the line must show
  // 0.05: the journal rounds the time it writes.
  time.realtimeSinceStartup = 3 * static_cast<double>(1.0f / 60.0f);
  journal.Write("event", nlohmann::json{{"name", "level_up"}, {"params", {{"level", 2}}}});
  // Null stands for no extra fields, leaving just the three leading keys.
  journal.Write("state", nullptr);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{R"({"frame":3,"t":0.05,"kind":"event","name":"level_up","params":{"level":2}})",
                                      R"({"frame":3,"t":0.05,"kind":"state"})"}));
}

TEST_F(JournalTest, RecordsTheLogStreamWhileSubscribed) {
  LogStream stream;
  Journal journal(file, time);
  journal.Subscribe(stream);
  // The newline has to be escaped in the file. Written raw, it would split the entry and break the
  // count of two lines below.
  stream.Write("quote \" and newline\n", "Trace ()", LogType::Exception);
  stream.Write(std::string("bad \xff byte"), "", LogType::Warning);
  journal.Unsubscribe();
  stream.Write("after", "", LogType::Log);

  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["kind"], "log");
  EXPECT_EQ(first["type"], "Exception");
  EXPECT_EQ(first["message"], "quote \" and newline\n");
  // Bytes that are not UTF-8 still make a line of valid JSON.
  EXPECT_EQ(nlohmann::json::parse(lines[1])["type"], "Warning");
  EXPECT_EQ(stream.HandlerCount(), 0u);
}

TEST_F(JournalTest, DestructionUnsubscribes) {
  LogStream stream;
  {
    // The inner block ends the journal before the stream, so the stream can still be asked for its
    // handlers.
    Journal journal(file, time);
    journal.Subscribe(stream);
  }
  EXPECT_EQ(stream.HandlerCount(), 0u);
  stream.Write("nobody listens", "", LogType::Log);
}

TEST_F(JournalTest, RefusesFieldsItWritesItselfAndNonObjects) {
  Journal journal(file, time);
  for (const char* reserved : {"frame", "t", "kind"})
    EXPECT_THROW(journal.Write("event", nlohmann::json{{reserved, 1}}), std::invalid_argument) << reserved;
  EXPECT_THROW(journal.Write("event", nlohmann::json::array()), std::invalid_argument);
  // A refused write leaves nothing behind, not even part of a line.
  EXPECT_TRUE(Lines().empty());
}

TEST_F(JournalTest, AFileThatCannotBeWrittenIsNamed) {
  try {
    Journal journal(dir / "missing" / "journal.jsonl", time);
    // Reached only if the constructor did not throw, so the error has to come on opening and not
    // at the first write.
    FAIL() << "opened a file in a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing/journal.jsonl"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace qd
