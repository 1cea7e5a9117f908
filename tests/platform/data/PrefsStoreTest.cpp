/*
 * Tests of a preferences store that keeps 32-bit integers by string key in a JSON file, run
 * against a real folder on disk. A test usually changes values through one PrefsStore and then
 * opens another on the same path, because only a fresh instance shows what reached the file.
 * Messages from the log stream are collected too, so damage has to be reported and ordinary work
 * has to stay silent. Files beside the main one, with the endings .tmp and .damaged-N, are part of
 * what is checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/PrefsStore.h"
#include "platform/log/LogStream.h"

namespace qd {
namespace {

namespace fs = std::filesystem;

// gtest makes a new fixture object for each test, so the log and the paths never carry over from
// one test to the next.
class PrefsStoreTest : public ::testing::Test {
 protected:
  struct Entry {
    std::string message;
    LogType type;
  };

  void SetUp() override {
    // The process id keeps parallel runs apart, and the test name keeps the tests of one run
    // apart.
    dir = fs::temp_directory_path() / ("qd-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder under the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.json";
    // The callback writes into this fixture, so the subscription must end before the fixture does.
    logId = LogStream::Instance().Subscribe([this](const std::string& m, const std::string&, LogType t) {
      log.push_back({m, t});
    });
  }
  void TearDown() override {
    LogStream::Instance().Unsubscribe(logId);
    fs::remove_all(dir);
  }

  static std::string Read(const fs::path& path) {
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk when Write
  // returns.
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Adds to the full name, giving prefs.json.tmp rather than replacing .json. It reads file at the
  // time of the call, so it follows tests that point file elsewhere.
  fs::path Sibling(const std::string& suffix) const { return fs::path(file.string() + suffix); }

  fs::path dir;
  fs::path file;
  std::vector<Entry> log;
  int logId = 0;
};

TEST_F(PrefsStoreTest, ValuesSurviveIntoANewInstance) {
  {
    PrefsStore prefs(file);
    EXPECT_TRUE(prefs.All().empty());
    prefs.SetInt("Volume", 80);
    prefs.SetInt("BestScore", 1200);
    prefs.SetInt("Volume", 65);
  }
  PrefsStore again(file);
  EXPECT_EQ(again.File(), file);
  // Volume was set first but is listed second, in key order, and holds 65, the later of its two
  // values.
  EXPECT_EQ(again.All(), (std::vector<std::pair<std::string, int32_t>>{{"BestScore", 1200}, {"Volume", 65}}));
  // The part after << is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(log.empty()) << log.front().message;
}

TEST_F(PrefsStoreTest, MissingKeysGiveTheDefault) {
  PrefsStore prefs(file);
  // A stored 0 must count as present and must not be mistaken for a missing key.
  prefs.SetInt("Seen", 0);
  EXPECT_EQ(prefs.GetInt("Missing", -7), -7);
  EXPECT_FALSE(prefs.HasKey("Missing"));
  EXPECT_TRUE(prefs.HasKey("Seen"));
  EXPECT_EQ(prefs.GetInt("Seen", 5), 0);
}

TEST_F(PrefsStoreTest, ExtremeValuesAndOddKeysRoundTrip) {
  const std::vector<std::pair<std::string, int32_t>> values = {
      {"", 1},     {"max", INT32_MAX}, {"min", INT32_MIN}, {"minus one", -1}, {"quote \" and \\ \n", 42},
      {"zero", 0}, {"\xc3\xa9tage", 3}};
  {
    PrefsStore prefs(file);
    for (const auto& [key, value] : values) prefs.SetInt(key, value);
  }
  PrefsStore again(file);
  // The default 99 is not among the values, so a lost key cannot pass as a stored one.
  for (const auto& [key, value] : values) EXPECT_EQ(again.GetInt(key, 99), value) << key;
  EXPECT_EQ(again.All().size(), values.size());
}

TEST_F(PrefsStoreTest, CreatesItsFolderAndLeavesNoTemporaryFile) {
  // Neither save nor slot1 exists yet; the store has to create both levels.
  file = dir / "save" / "slot1" / "prefs.json";
  PrefsStore(file).SetInt("Level", 4);
  EXPECT_EQ(PrefsStore(file).GetInt("Level", 0), 4);
  EXPECT_FALSE(fs::exists(Sibling(".tmp")));
}

TEST_F(PrefsStoreTest, WriteCutAtAnyByteLeavesTheOldOrTheNewStore) {
  {
    PrefsStore prefs(file);
    prefs.SetInt("Coins", 1);
    prefs.SetInt("Level", 7);
  }
  const std::string before = Read(file);
  size_t cut = 0;
  // The cut grows by one byte until a write gets through. For a new text of n bytes, cuts 0 to n-1
  // are interrupted and cut n lets it all pass, which ends the loop. Every interrupted turn leaves
  // the old file, so the next one starts from the same state.
  for (;; ++cut) {
    PrefsStore writer(file);
    writer.SetWriteFaultForTest(cut);
    writer.SetInt("Coins", -2000000000);
    EXPECT_EQ(writer.GetInt("Coins", 0), -2000000000);  // memory holds it whatever the disk did

    // Must be looked at before the reader is opened, because opening a store removes the leftover.
    // A leftover is the sign that the write was cut.
    const bool interrupted = fs::exists(Sibling(".tmp"));
    if (interrupted) {
      EXPECT_EQ(fs::file_size(Sibling(".tmp")), cut);
    }
    PrefsStore reader(file);
    EXPECT_FALSE(fs::exists(Sibling(".tmp"))) << "cut at " << cut;
    if (!interrupted) {
      EXPECT_EQ(reader.All(), (std::vector<std::pair<std::string, int32_t>>{{"Coins", -2000000000}, {"Level", 7}}));
      break;
    }
    EXPECT_EQ(Read(file), before) << "cut at " << cut;
    EXPECT_EQ(reader.All(), (std::vector<std::pair<std::string, int32_t>>{{"Coins", 1}, {"Level", 7}}));
  }
  EXPECT_EQ(cut, Read(file).size());  // every shorter cut was tried
  EXPECT_TRUE(log.empty()) << log.front().message;
}

TEST_F(PrefsStoreTest, SavedListenerHearsOnlyWritesThatReachedTheFile) {
  PrefsStore prefs(file);
  int saved = 0;
  prefs.SetSavedListener([&saved] { ++saved; });
  prefs.SetInt("Level", 2);
  prefs.SetInt("Level", 2);  // unchanged: no write
  EXPECT_EQ(saved, 1);
  // The fault stays set until it is cleared with nullopt below.
  prefs.SetWriteFaultForTest(3);
  prefs.SetInt("Level", 3);  // the write dies half way
  EXPECT_EQ(saved, 1);
  prefs.SetWriteFaultForTest(std::nullopt);
  // Memory already holds 3 from the failed attempt, yet this call has to write: an equal value is
  // skipped only if it was saved.
  prefs.SetInt("Level", 3);
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(PrefsStore(file).GetInt("Level", 0), 3);
}

TEST_F(PrefsStoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
  PrefsStore(file).SetInt("Coins", 1);
  // The leftover is complete, valid JSON, so it must be ignored for being a temporary file and not
  // for its content.
  Write(Sibling(".tmp"), R"({"format":1,"values":{"Coins":999}})");
  PrefsStore prefs(file);
  EXPECT_EQ(prefs.GetInt("Coins", 0), 1);
  EXPECT_FALSE(fs::exists(Sibling(".tmp")));
  EXPECT_TRUE(log.empty());
}

TEST_F(PrefsStoreTest, DamagedFileIsReportedOnceMovedAsideAndReadAsEmpty) {
  struct Case {
    std::string name;
    std::string text;
    std::string place;  // what the warning must say after the file name
  };
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  // Positions are line and column, counted from 1. The truncated text has 31 characters, so its
  // fault is at column 32, just past the end. In the deep case 30 characters come before the first
  // bracket, so column 285 is the 255th bracket, or level 257 with the two objects around it.
  const std::vector<Case> cases = {
      {"empty file", "", ":1:1: "},
      {"truncated", R"({"format":1,"values":{"Coins":1)", ":1:32: "},
      {"not an object", "[1,2]", ": expected an object"},
      {"no values", R"({"format":1})", ": no \"values\""},
      {"values not an object", R"({"format":1,"values":[1]})", ": \"values\" should be an object"},
      {"unknown format", R"({"format":2,"values":{}})", ": unknown format 2"},
      {"string value", R"({"format":1,"values":{"Coins":"abc"}})",
       ": value of \"Coins\" is not a 32-bit integer: \"abc\""},
      {"huge float", R"({"format":1,"values":{"Coins":1e20}})", ": value of \"Coins\""},
      {"just past int32", R"({"format":1,"values":{"Coins":2147483648}})", ": value of \"Coins\""},
      {"below int32", R"({"format":1,"values":{"Coins":-2147483649}})", ": value of \"Coins\""},
      {"fraction", R"({"format":1,"values":{"Coins":1.5}})", ": value of \"Coins\""},
      {"nested too deep", R"({"format":1,"values":{"Coins":)" + deep + "}}", ":1:285: nested deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case clears the folder itself; otherwise the
    // aside file would not be number 1 again.
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.clear();
    Write(file, c.text);

    PrefsStore prefs(file);

    EXPECT_TRUE(prefs.All().empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, LogType::Warning);
    const std::string& warning = log[0].message;
    EXPECT_TRUE(warning.starts_with("Preferences file " + file.string() + c.place)) << warning;
    EXPECT_NE(warning.find("moved aside to " + Sibling(".damaged-1").string() + ", starting empty"), std::string::npos)
        << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
    EXPECT_FALSE(fs::exists(file));
    // The damaged text is kept byte for byte, so nothing the player had is lost.
    EXPECT_EQ(Read(Sibling(".damaged-1")), c.text);
  }
}

TEST_F(PrefsStoreTest, EachDamageGetsItsOwnAsideFile) {
  Write(file, "{broken one");
  PrefsStore first(file);
  first.SetInt("Coins", 5);  // the store works on after the damage
  EXPECT_EQ(PrefsStore(file).GetInt("Coins", 0), 5);
  Write(file, "{broken two");
  // Number 1 is taken by the first damage and 3 by this file, so the next one must take the free 2
  // and overwrite neither.
  Write(Sibling(".damaged-3"), "older, kept");
  // Drops the warning about the first damage, so that the count below covers the second alone.
  log.clear();

  PrefsStore second(file);

  EXPECT_EQ(Read(Sibling(".damaged-1")), "{broken one");
  EXPECT_EQ(Read(Sibling(".damaged-2")), "{broken two");
  EXPECT_EQ(Read(Sibling(".damaged-3")), "older, kept");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].message.find(".damaged-2,"), std::string::npos) << log[0].message;
}

TEST_F(PrefsStoreTest, FailedWriteKeepsTheValueInMemoryAndTheOldFile) {
  PrefsStore prefs(file);
  prefs.SetInt("Coins", 1);
  const std::string before = Read(file);
  // Made after the store was opened, since opening clears a leftover. The inner folder matters: an
  // empty directory could be deleted by a plain remove, a filled one cannot.
  fs::create_directories(Sibling(".tmp") / "blocker");  // the temporary file cannot be created

  prefs.SetInt("Coins", 2);

  EXPECT_EQ(prefs.GetInt("Coins", 0), 2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].type, LogType::Error);
  EXPECT_TRUE(log[0].message.starts_with("Preferences file " + file.string() + ": could not save \"Coins\""))
      << log[0].message;
  EXPECT_EQ(Read(file), before);

  // Once the disk is usable again the same value is written, though it did not change.
  fs::remove_all(Sibling(".tmp"));
  prefs.SetInt("Coins", 2);
  EXPECT_EQ(PrefsStore(file).GetInt("Coins", 0), 2);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PrefsStoreTest, FolderThatCannotBeCreatedIsOneError) {
  Write(dir / "occupied", "a file where the folder should be");
  file = dir / "occupied" / "prefs.json";
  PrefsStore prefs(file);
  // Opening under an unusable path is silent; the error comes with the first save.
  EXPECT_TRUE(log.empty());
  prefs.SetInt("Coins", 3);
  EXPECT_EQ(prefs.GetInt("Coins", 0), 3);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].type, LogType::Error);
  EXPECT_NE(log[0].message.find(file.string()), std::string::npos) << log[0].message;
}

}  // namespace
}  // namespace qd
