/*
 * Checks that the attribution component starts its service from a setting, refuses a missing or
 * malformed token, and keeps the token out of all written output. The tests put the settings in
 * place first, then add the component and step the world, because the start happens on a tick and
 * not at creation. The last test runs the whole path with real files and searches them for the
 * token afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analytics/AttributionManager.h"
#include "analytics/EventManager.h"
#include "common/Recorder.h"
#include "common/TempFolder.h"
#include "platform/core/World.h"
#include "platform/headless/Journal.h"
#include "platform/services/AttributionServiceHost.h"
#include "platform/services/Services.h"

namespace qd {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

class AttributionManagerTest : public ::testing::Test {
 protected:
  AttributionManager* MakeManager(const nlohmann::json& settings) {
    services.settings = settings;
    return world.CreateObject("Attribution")->AddComponent<AttributionManager>();
  }

  // The services are built on the world, so the world must be declared first; members are
  // destroyed in reverse order.
  World world;
  Services services{world};
};

TEST_F(AttributionManagerTest, BeforeItsFirstTickItStartsTheServiceWithTheAppTokenSetting) {
  AttributionManager* manager = MakeManager({{"attributionAppToken", "abc123def456"}});
  EXPECT_FALSE(services.Attribution().IsStarted()) << "not at creation";
  test::Step(world);

  // An assertion rather than an expectation, because the next line dereferences the configuration.
  ASSERT_TRUE(services.Attribution().IsStarted());
  const AttributionConfig& config = *services.Attribution().Config();
  EXPECT_EQ(config.AppToken(), "abc123def456");
  EXPECT_EQ(config.Environment(), "production");
  EXPECT_TRUE(config.AllowSuppressLogLevel());
  EXPECT_EQ(config.LogLevel(), AttributionLogLevel::Info);
  EXPECT_TRUE(config.SendInBackground());

  Object* host = world.FindObject("AttributionService");
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host->GetComponent<AttributionServiceHost>(), nullptr);
  EXPECT_EQ(&host->GetScene(), &manager->GetObject().GetScene());
  EXPECT_TRUE(services.Attribution().HasHost());
}

TEST(AttributionManagerSettingTest, AMissingOrBadTokenSettingStartsNothingWithOneWarning) {
  // The three cases are an absent key, a value of the wrong JSON type and a string that is not
  // accepted as a token.
  for (const nlohmann::json& settings : {nlohmann::json::object(), nlohmann::json{{"attributionAppToken", 42}},
                                         nlohmann::json{{"attributionAppToken", "Not-A-Token"}}}) {
    // A world and services of its own for each case keep one case's state from hiding another's
    // result.
    World localWorld;
    Services localServices(localWorld);
    localServices.settings = settings;
    test::LogCapture log;
    localWorld.CreateObject("Attribution")->AddComponent<AttributionManager>();
    test::Step(localWorld);
    EXPECT_FALSE(localServices.Attribution().IsStarted()) << settings.dump();
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << settings.dump();
  }
}

// Everything the game writes while the attribution service starts and events are sent: the log
// stream (with its stack traces), the run's journal and the analytics file.
class AppTokenSecrecyTest : public ::testing::Test {
 protected:
  // A file that cannot be opened reads as an empty string, so callers must also check for text
  // they expect to find.
  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempFolder temp;
  fs::path dir = temp.path;
};

TEST_F(AppTokenSecrecyTest, TheAppTokenNeverReachesALogLineTheJournalOrTheAnalyticsFile) {
  // The first token is accepted and the second refused, so both the start and the refusal are
  // searched for leaks.
  for (const std::string token : {"abc123def456", "qzd-attr-7f3c9a1e5b2d"}) {
    const fs::path journalFile = dir / "journal.jsonl";
    const fs::path analyticsFile = dir / AppEventsService::fileName;
    // Declared outside the inner block so that it also captures what is logged while the world and
    // services are torn down.
    test::LogCapture log;
    {
      World world;
      Services services(world);
      services.settings = {{"attributionAppToken", token}};
      // Declared after the world because it takes the world's clock. Leaving the block destroys
      // the journal and the services before their files are read.
      Journal journal(journalFile, world.time);
      journal.Subscribe(LogStream::Instance());
      services.AppEvents().OpenFile(analyticsFile);
      services.AppEvents().AddListener([&journal](const std::string& name, const AppEventsService::Params* params) {
        journal.Write("event", AppEventsService::JournalFields(name, params));
      });

      EventManager* logger = world.CreateObject("Analytics")->AddComponent<EventManager>();
      world.CreateObject("Attribution")->AddComponent<AttributionManager>();
      test::Step(world, 2);
      logger->LogLevelStartedEvent("0");
      logger->LogPotSmashedEvent();
      EXPECT_EQ(services.Attribution().IsStarted(), token == "abc123def456") << token;
    }
    ASSERT_FALSE(log.entries.empty()) << token << ": the start, or its refusal, is reported";
    for (const auto& entry : log.entries) {
      EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
      EXPECT_EQ(entry.stackTrace.find(token), std::string::npos) << entry.stackTrace;
    }
    const std::string journalText = ReadAll(journalFile);
    const std::string analyticsText = ReadAll(analyticsFile);
    // These two checks prove that the files have content; without them the searches for the token
    // would also pass on empty text.
    EXPECT_NE(journalText.find("Level Started"), std::string::npos) << "the journal was written";
    EXPECT_NE(analyticsText.find("Pot Smashed"), std::string::npos) << "the analytics file was written";
    EXPECT_EQ(journalText.find(token), std::string::npos) << journalText;
    EXPECT_EQ(analyticsText.find(token), std::string::npos) << analyticsText;
    // Both tokens use the same file names, so the files are removed to keep the first pass's text
    // out of the second.
    fs::remove(journalFile);
    fs::remove(analyticsFile);
  }
}

}  // namespace
}  // namespace qd
