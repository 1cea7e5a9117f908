/*
 * Checks when the attribution service agrees to start and what it logs about it. A configuration
 * carries the token, environment and log level; Start either keeps it and returns true, or returns
 * false and leaves the service as it was. A rejected token or environment costs one warning, while
 * a second start on a running service is refused silently. The last test goes through a World and
 * its bound Services, where a host component makes itself known to the service for as long as it
 * lives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/services/AttributionService.h"
#include "platform/services/AttributionServiceHost.h"
#include "platform/services/Services.h"

namespace qd {
namespace {

// The final true permits the Suppress level, and Info is low enough for a successful start to
// write its log line.
AttributionConfig Config(std::string token, std::string environment = "production") {
  AttributionConfig config(std::move(token), std::move(environment), true);
  config.SetLogLevel(AttributionLogLevel::Info);
  config.SetSendInBackground(true);
  return config;
}

TEST(AttributionServiceTest, OnlyA12CharacterLowercaseOrDigitTokenStartsIt) {
  struct Case {
    std::string token;
    bool starts;
  };
  // Most bad tokens break one rule at a time: 11 or 13 characters, capitals, a dash, a trailing
  // space. The last one passes its length explicitly, because a plain literal would stop at the
  // NUL and be refused for having 11 characters instead of for the NUL itself.
  const std::vector<Case> cases = {
      {"abc123def456", true},
      {"000000000000", true},
      {"zzzzzzzzzzzz", true},
      {"", false},
      {"abc123def45", false},
      {"abc123def4567", false},
      {"ABC123DEF456", false},
      {"abc123-ef456", false},
      {"abc123def45 ", false},
      {"qzd-attr-7f3c9a1e5b2d", false},
      {std::string("abc123def45\0", 12), false},
  };
  for (const Case& c : cases) {
    AttributionService service;
    test::LogCapture log;
    EXPECT_EQ(service.Start(Config(c.token)), c.starts) << c.token;
    EXPECT_EQ(service.IsStarted(), c.starts) << c.token;
    EXPECT_EQ(log.Count(LogType::Warning), c.starts ? 0u : 1u) << c.token;
    if (c.starts) {
      ASSERT_NE(service.Config(), nullptr);
      EXPECT_EQ(service.Config()->AppToken(), c.token);
    }
    // Neither a good token nor a bad one is ever shown.
    for (const auto& entry : log.entries)
      if (!c.token.empty()) {
        // Empty tokens are skipped because searching for an empty string matches at position 0 of
        // any message.
        EXPECT_EQ(entry.message.find(c.token), std::string::npos) << entry.message;
        EXPECT_EQ(entry.stackTrace.find(c.token), std::string::npos) << entry.stackTrace;
      }
  }
}

TEST(AttributionServiceTest, AnUnknownEnvironmentRefusesToStart) {
  AttributionService service;
  test::LogCapture log;
  EXPECT_FALSE(service.Start(Config("abc123def456", "staging")));
  EXPECT_FALSE(service.IsStarted());
  EXPECT_EQ(log.Count(LogType::Warning), 1u);
  // The same object starts after a refusal, so a failed attempt must not leave it marked as
  // started or spent.
  EXPECT_TRUE(service.Start(Config("abc123def456", "sandbox")));
}

TEST(AttributionServiceTest, AStartedServiceKeepsItsFirstConfiguration) {
  AttributionService service;
  ASSERT_TRUE(service.Start(Config("abc123def456")));
  // Created after the first start, so that start's own log line isn't captured and the list can be
  // expected to be empty.
  test::LogCapture log;
  EXPECT_FALSE(service.Start(Config("zzzzzzzzzzzz")));
  EXPECT_EQ(service.Config()->AppToken(), "abc123def456");
  EXPECT_TRUE(log.entries.empty());
}

TEST(AttributionServiceTest, LogLevelIsClampedAndSuppressNeedsPermission) {
  struct Case {
    int32_t level;
    bool allowSuppress;
    AttributionLogLevel expected;
  };
  // Permission decides the upper end: 7 and 9 both give Suppress when it is allowed and Assert
  // when it isn't. Levels 0 and 3 are in range and come back unchanged.
  const std::vector<Case> cases = {
      {3, false, AttributionLogLevel::Info},    {0, true, AttributionLogLevel::Verbose},
      {9, true, AttributionLogLevel::Suppress}, {7, true, AttributionLogLevel::Suppress},
      {7, false, AttributionLogLevel::Assert},  {9, false, AttributionLogLevel::Assert},
  };
  for (const Case& c : cases) {
    AttributionConfig config("abc123def456", "production", c.allowSuppress);
    config.SetLogLevel(static_cast<AttributionLogLevel>(c.level));
    EXPECT_EQ(config.LogLevel(), c.expected) << c.level << (c.allowSuppress ? " allowed" : " not allowed");
  }
}

TEST(AttributionServiceTest, ItSaysItStartedOnlyAtInfoLevelOrBelow) {
  for (AttributionLogLevel level : {AttributionLogLevel::Verbose, AttributionLogLevel::Info, AttributionLogLevel::Warn,
                                    AttributionLogLevel::Suppress}) {
    // The helper permits Suppress, so that level reaches the service without being lowered to
    // Assert.
    AttributionConfig config = Config("abc123def456");
    config.SetLogLevel(level);
    AttributionService service;
    test::LogCapture log;
    ASSERT_TRUE(service.Start(config));
    EXPECT_EQ(log.Count(LogType::Log), level <= AttributionLogLevel::Info ? 1u : 0u) << static_cast<int>(level);
  }
}

TEST(AttributionServiceTest, TheHostComponentIsKnownToTheServiceWhileItLives) {
  World world;
  Services services(world);
  test::LogCapture log;
  Object* object = world.CreateObject(std::string(AttributionServiceHost::objectName));
  object->AddComponent<AttributionServiceHost>();
  EXPECT_TRUE(services.Attribution().HasHost());
  EXPECT_TRUE(log.entries.empty());

  world.Destroy(object);
  // The host is looked for after a step of the world, so the test doesn't rely on Destroy taking
  // effect at once.
  test::Step(world);
  EXPECT_FALSE(services.Attribution().HasHost());

  // The same capture was empty before this, so the single warning comes from adding the host to an
  // object with another name.
  world.CreateObject("Elsewhere")->AddComponent<AttributionServiceHost>();
  EXPECT_EQ(log.Count(LogType::Warning), 1u) << "the host must sit on the object named for it";
}

}  // namespace
}  // namespace qd
