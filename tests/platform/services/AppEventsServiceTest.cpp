/*
 * Checks the event log from both of its outputs: the JSON lines it appends to an opened file, and
 * the listeners it calls with an event's name and parameter table. The fixture gives a test its
 * own temporary folder and a path inside it; nothing exists at that path until a service opens it.
 * File tests log through a service and read the lines back from disk, while the others work in
 * memory or capture the log to count warnings and exceptions. The two outputs are independent, so
 * a file that fails must not silence the listeners.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/FileLines.h"
#include "common/Recorder.h"
#include "common/TempFolder.h"
#include "platform/services/AppEventsService.h"

namespace qd {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using Params = AppEventsService::Params;

class AppEventsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { file = dir / AppEventsService::fileName; }

  std::vector<std::string> Lines() const { return test::FileLines(file); }

  // Must stay declared ahead of dir: members are initialised in declaration order, and dir copies
  // its path.
  TempFolder temp;
  fs::path dir = temp.path;
  fs::path file;
};

TEST_F(AppEventsServiceTest, InitialisedBeforeEachCompletionCallbackRuns) {
  AppEventsService service;
  EXPECT_FALSE(service.IsInitialized());
  std::vector<bool> seen;
  service.Initialize([&] { seen.push_back(service.IsInitialized()); });
  // A second call on a service that is already initialised still runs its callback, so seen ends
  // with two entries; the null callback below is accepted and adds none.
  service.Initialize([&] { seen.push_back(service.IsInitialized()); });
  service.Initialize(nullptr);
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(AppEventsServiceTest, FileGetsOneLinePerEventInOrderAndAReopenAppends) {
  // The keys are out of alphabetical order so that a sorted table would fail the comparison. The
  // quote needs escaping in JSON, and the empty value has to be written rather than dropped.
  const Params params{{"Zeta", "1"}, {"Alpha", "quote \" and | bar"}, {"Mid", ""}};
  {
    AppEventsService service;
    service.OpenFile(file);
    service.ActivateApp();
    service.LogEvent("Trivia", std::nullopt, &params);
    service.LogEvent("Pot Smashed", std::nullopt, nullptr);
    // Every line is on disk while the service is still open.
    EXPECT_EQ(Lines().size(), 3u);
  }
  {
    // A new service on the same path has to keep the three lines already there, which makes four
    // in total.
    AppEventsService service;
    service.OpenFile(file);
    // 2.5 has an exact binary form, so the float is written as 2.5 with no rounding digits.
    service.LogEvent("Scored", 2.5f, nullptr);
  }
  const std::vector<std::string> lines = Lines();
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                R"({"kind":"activation","name":"App Activated"})",
                R"({"kind":"event","name":"Trivia","params":{"Zeta":"1","Alpha":"quote \" and | bar","Mid":""}})",
                R"({"kind":"event","name":"Pot Smashed"})",
                R"({"kind":"event","name":"Scored","valueToSum":2.5})",
            }));
}

TEST_F(AppEventsServiceTest, ListenersGetNameAndTheTableAsGivenOrNone) {
  AppEventsService service;
  struct Seen {
    std::string name;
    std::optional<Params> params;
  };
  std::vector<Seen> seen;
  service.AddListener([&](const std::string& name, const Params* p) {
    // Copies the table so the record doesn't depend on the pointer after the call, and keeps a
    // null pointer (no value) apart from an empty table (a value with no entries).
    seen.push_back({name, p ? std::optional<Params>(*p) : std::nullopt});
  });
  const Params params{{"Level", "0"}, {"Checkpoint", "0"}};
  const Params empty;
  service.LogEvent("Checkpoint Reached", std::nullopt, &params);
  service.LogEvent("Tutorial Complete", std::nullopt, nullptr);
  service.LogEvent("Empty", std::nullopt, &empty);
  service.ActivateApp();  // activations are not events

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].name, "Checkpoint Reached");
  EXPECT_EQ(seen[0].params, params);
  EXPECT_EQ(seen[1].name, "Tutorial Complete");
  EXPECT_FALSE(seen[1].params.has_value());
  EXPECT_EQ(seen[2].params, empty);
  EXPECT_EQ(service.Activations(), 1);
}

TEST_F(AppEventsServiceTest, AThrowingListenerIsReportedAndTheOthersStillRun) {
  AppEventsService service;
  test::LogCapture log;
  int calls = 0;
  // Adds 100 so that a removed listener that still ran would show up as 101 instead of 1.
  const int removed = service.AddListener([&](const std::string&, const Params*) { calls += 100; });
  service.AddListener([](const std::string&, const Params*) { throw std::runtime_error("journal gone"); });
  service.AddListener([&](const std::string&, const Params*) { ++calls; });
  service.RemoveListener(removed);
  service.LogEvent("Level Started", std::nullopt, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
  EXPECT_TRUE(log.Contains("journal gone"));
}

TEST_F(AppEventsServiceTest, AFileThatCannotBeWrittenGivesOneWarningAndEventsGoOn) {
  struct Case {
    const char* label;
    fs::path path;
  };
  // The temporary stream closes at the end of this statement, so the plain file is in place before
  // a case uses it as a folder.
  std::ofstream(dir / "plain-file") << "x";
  const std::vector<Case> cases = {
      {"folder is a plain file", dir / "plain-file" / AppEventsService::fileName},
      {"folder missing", dir / "missing" / AppEventsService::fileName},
      {"disk full", "/dev/full"},
  };
  for (const Case& c : cases) {
    // Linux offers this device, which opens normally and then fails writes as if the disk were
    // full; systems without it skip the case.
    if (c.path == "/dev/full" && !fs::exists(c.path)) continue;
    AppEventsService service;
    test::LogCapture log;
    int heard = 0;
    service.AddListener([&](const std::string&, const Params*) { ++heard; });
    service.OpenFile(c.path);
    // Three rounds make six records, yet the checks below allow one log entry in total, so the
    // service has to give up on the file after the first failure.
    for (int i = 0; i < 3; ++i) {
      service.ActivateApp();
      service.LogEvent("Level Started", std::nullopt, nullptr);
    }
    EXPECT_EQ(heard, 3) << c.label;
    EXPECT_EQ(log.entries.size(), 1u) << c.label;
    ASSERT_EQ(log.Count(LogType::Warning), 1u) << c.label;
    EXPECT_TRUE(log.Contains(c.path.string())) << c.label << ": the warning names the file";
    EXPECT_FALSE(service.FileOpen()) << c.label;
  }
}

TEST_F(AppEventsServiceTest, JournalFieldsKeepTheOrderGivenAndLeaveOutAMissingTable) {
  const Params params{{"Level", "2"}, {"KillCount", "1"}, {"CoinsCollected", "30"}};
  EXPECT_EQ(AppEventsService::JournalFields("Level Complete", &params).dump(),
            R"({"name":"Level Complete","params":{"Level":"2","KillCount":"1","CoinsCollected":"30"}})");
  EXPECT_EQ(AppEventsService::JournalFields("Pot Smashed", nullptr).dump(), R"({"name":"Pot Smashed"})");
}

TEST_F(AppEventsServiceTest, TextThatIsNotUtf8StillMakesAJsonLine) {
  AppEventsService service;
  service.OpenFile(file);
  // The byte 0xff can't occur in valid UTF-8, and nlohmann::json by default throws when it
  // serialises such text.
  const Params params{{"Question", std::string("broken \xff byte")}};
  service.LogEvent("Trivia", std::nullopt, &params);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // parse throws on malformed JSON, which would fail the test; only the name is compared, so how
  // the bad byte is replaced stays open.
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "Trivia");
}

}  // namespace
}  // namespace qd
