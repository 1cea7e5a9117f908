/*
 * Checks that haptic impacts are recorded, counted and passed on to listeners. A valid impact goes
 * into a bounded history, raises a running count for its kind and reaches the listeners in the
 * order they were added; an invalid one throws before any of that happens. The history and the
 * counts are separate state, so clearing or overflowing the first leaves the second alone. The
 * final test sends impacts through a World instead of a service object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/services/HapticsService.h"
#include "platform/services/Services.h"

namespace qd {
namespace {

TEST(HapticsServiceTest, RecordsEachImpactInOrderWithItsName) {
  struct Case {
    HapticImpact impact;
    const char* name;
  };
  const std::vector<Case> cases = {
      {HapticImpact::Soft, "soft"}, {HapticImpact::Medium, "medium"}, {HapticImpact::Heavy, "heavy"}};
  HapticsService service;
  std::vector<HapticImpact> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HapticsService::ImpactName(c.impact), c.name);
    EXPECT_EQ(HapticsService::JournalFields(c.impact).dump(), std::string("{\"impact\":\"") + c.name + "\"}");
    service.Impact(c.impact);
    service.Impact(c.impact);
    // Adds two copies to match the two calls above, giving six entries in order after the three
    // cases.
    expected.insert(expected.end(), 2, c.impact);
    EXPECT_EQ(service.Count(c.impact), 2);
  }
  EXPECT_EQ(std::vector<HapticImpact>(service.Requests().begin(), service.Requests().end()), expected);
  service.ClearRequests();
  EXPECT_TRUE(service.Requests().empty());
  EXPECT_EQ(service.Count(HapticImpact::Soft), 2) << "counts stay";
}

TEST(HapticsServiceTest, AnUnknownImpactIsRefusedAndNotRecorded) {
  HapticsService service;
  int heard = 0;
  service.AddListener([&](HapticImpact) { heard++; });
  // Values outside the enum throw to the caller, unlike a failing listener, whose exception is
  // only logged. The checks below show that the throw comes before recording and notifying.
  EXPECT_THROW(service.Impact(static_cast<HapticImpact>(7)), std::invalid_argument);
  EXPECT_THROW(HapticsService::JournalFields(static_cast<HapticImpact>(-1)), std::invalid_argument);
  EXPECT_TRUE(service.Requests().empty());
  EXPECT_EQ(heard, 0);
}

TEST(HapticsServiceTest, ListenersHearEveryImpactAndAFailingOneIsReported) {
  HapticsService service;
  test::LogCapture log;
  std::vector<std::string> heard;
  service.AddListener(
      [&](HapticImpact impact) { heard.push_back("a:" + std::string(HapticsService::ImpactName(impact))); });
  const int removed = service.AddListener([&](HapticImpact) { heard.push_back("removed"); });
  service.AddListener([](HapticImpact) { throw std::runtime_error("journal gone"); });
  service.AddListener(
      [&](HapticImpact impact) { heard.push_back("b:" + std::string(HapticsService::ImpactName(impact))); });
  service.RemoveListener(removed);
  // Removing an id that was not handed out does nothing.
  service.RemoveListener(9999);

  service.Impact(HapticImpact::Heavy);
  // The prefixes show that the listeners on both sides of the throwing one ran, in the order they
  // were added.
  EXPECT_EQ(heard, (std::vector<std::string>{"a:heavy", "b:heavy"}));
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
  EXPECT_TRUE(log.Contains("journal gone"));
  EXPECT_EQ(service.Count(HapticImpact::Heavy), 1);
}

TEST(HapticsServiceTest, KeepsTheLatestRequestsOnly) {
  HapticsService service;
  for (size_t i = 0; i < HapticsService::historyLimit; ++i) service.Impact(HapticImpact::Soft);
  service.Impact(HapticImpact::Heavy);
  EXPECT_EQ(service.Requests().size(), HapticsService::historyLimit);
  EXPECT_EQ(service.Requests().back(), HapticImpact::Heavy);
  // The Heavy impact pushed one Soft out of the history, which now holds historyLimit - 1 of them,
  // yet the count still gives the full number.
  EXPECT_EQ(service.Count(HapticImpact::Soft), static_cast<int>(HapticsService::historyLimit));
}

TEST(HapticsServiceTest, ImpactOnAWorldGoesToItsBoundServicesIfAny) {
  World world;
  HapticsService::ImpactOn(world, HapticImpact::Soft);  // nothing bound: nothing happens
  Services services(world);
  HapticsService::ImpactOn(world, HapticImpact::Medium);
  // Only Medium appears, so the impact sent before binding was dropped, not queued for later.
  EXPECT_EQ(std::vector<HapticImpact>(services.Haptics().Requests().begin(), services.Haptics().Requests().end()),
            std::vector<HapticImpact>{HapticImpact::Medium});
}

}  // namespace
}  // namespace qd
