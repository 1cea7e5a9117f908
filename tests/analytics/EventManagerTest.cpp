/*
 * Checks which analytics events the logger sends and how a single live logger is kept. The fixture
 * listens to the event service and records each event in a list, which the tests clear before a
 * call and inspect after it. The live logger is reached through static state, so it outlasts any
 * one object and has to follow creation, duplication and destruction correctly. The final test
 * uses a world with no services, where nothing may be sent or logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analytics/EventManager.h"
#include "common/Recorder.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace qd {
namespace {

using Params = AppEventsService::Params;

struct SentEvent {
  std::string name;
  std::optional<Params> params;  // empty: no table was sent
};

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table arrives by pointer and is copied, so it can be compared after the call has
    // returned. A null pointer becomes an empty optional, which keeps "no table" distinct from a
    // table without entries.
    services.AppEvents().AddListener([this](const std::string& name, const Params* params) {
      sent.push_back({name, params ? std::optional<Params>(*params) : std::nullopt});
    });
  }

  EventManager* MakeLogger(const char* name = "Analytics") {
    return world.CreateObject(name)->AddComponent<EventManager>();
  }

  World world;
  Services services{world};
  std::vector<SentEvent> sent;
};

TEST_F(EventManagerTest, EachOperationSendsItsEventWithItsParametersInOrder) {
  struct Case {
    const char* operation;
    // The operations take between zero and six arguments; wrapping each call gives them one common
    // signature for the loop.
    std::function<void(EventManager&)> call;
    const char* event;
    std::optional<Params> params;
  };
  // Distinct argument texts show which argument lands in which parameter.
  const std::vector<Case> cases = {
      {"LogLevelStartedEvent", [](EventManager& e) { e.LogLevelStartedEvent("0"); }, "Level Started",
       Params{{"Level", "0"}}},
      {"LogLevelResetEvent", [](EventManager& e) { e.LogLevelResetEvent("1", "2", "3"); }, "Level Reset",
       Params{{"Level", "1"}, {"KillCount", "2"}, {"PotSmashed", "3"}}},
      {"LogLevelFailedEvent", [](EventManager& e) { e.LogLevelFailedEvent("1", "2", "3", "40", "Monster:Bat"); },
       "Level Failed",
       Params{{"Level", "1"},
              {"KillCount", "2"},
              {"PotSmashed", "3"},
              {"CoinsCollected", "40"},
              {"KilledBy", "Monster:Bat"}}},
      {"LogLevelCompleteEvent", [](EventManager& e) { e.LogLevelCompleteEvent("1", "2", "3", "40"); }, "Level Complete",
       Params{{"Level", "1"}, {"KillCount", "2"}, {"PotSmashed", "3"}, {"CoinsCollected", "40"}}},
      {"LogMonsterKilledEvent", [](EventManager& e) { e.LogMonsterKilledEvent("1", "Bat", "4"); }, "MonsterKilled",
       Params{{"Level", "1"}, {"EnemyName", "Bat"}, {"EnemyRank", "4"}}},
      {"LogTriviaEvent", [](EventManager& e) { e.LogTriviaEvent("1", "Q?", "a|b|c|d", "null", "null", "TimeUp"); },
       "Trivia",
       Params{{"Level", "1"},
              {"Question", "Q?"},
              {"Options", "a|b|c|d"},
              {"SelectedAnswer", "null"},
              {"SelectionPos", "null"},
              {"OutOfTime", "TimeUp"}}},
      {"LogCheckpointReachedEvent", [](EventManager& e) { e.LogCheckpointReachedEvent("1", "0"); },
       "Checkpoint Reached", Params{{"Level", "1"}, {"Checkpoint", "0"}}},
      {"LogPotSmashedEvent", [](EventManager& e) { e.LogPotSmashedEvent(); }, "Pot Smashed", std::nullopt},
      {"LogOnboardingFinishedEvent", [](EventManager& e) { e.LogOnboardingFinishedEvent(); }, "Tutorial Complete",
       std::nullopt},
      {"LogLevelSkippedEvent", [](EventManager& e) { e.LogLevelSkippedEvent("5"); }, "Level Skipped",
       Params{{"Level", "5"}}},
      {"LogRoundStartedEvent", [](EventManager& e) { e.LogRoundStartedEvent("1", "2"); }, "Round Started",
       Params{{"Level", "1"}, {"Round", "2"}}},
      {"LogRoundCompleteEvent", [](EventManager& e) { e.LogRoundCompleteEvent("1", "2"); }, "Round Complete",
       Params{{"Level", "1"}, {"Round", "2"}}},
  };
  EventManager* logger = MakeLogger();
  for (const Case& c : cases) {
    // Clearing first makes the size check below mean exactly one event for this operation.
    sent.clear();
    c.call(*logger);
    // Stops the test here if nothing was sent, since the following lines index the first entry.
    ASSERT_EQ(sent.size(), 1u) << c.operation;
    EXPECT_EQ(sent[0].name, c.event) << c.operation;
    EXPECT_EQ(sent[0].params.has_value(), c.params.has_value())
        << c.operation << ": a table only where there are parameters";
    // The mismatch is already reported above; this guard only avoids dereferencing an empty
    // optional on either side.
    if (c.params && sent[0].params) {
      EXPECT_EQ(*sent[0].params, *c.params) << c.operation;
    }
  }
}

TEST_F(EventManagerTest, FirstLoggerInitialisesTheServiceReportsActivationAndSurvivesSceneChanges) {
  // The static instance is shared by all tests in the process, so this also shows that no earlier
  // test's logger is still counted as live.
  EXPECT_EQ(EventManager::Live(), nullptr);
  EventManager* first = MakeLogger();
  // The world has not been stepped yet: initialisation, activation and the move to the surviving
  // scene all happen while the component is being added.
  EXPECT_TRUE(services.AppEvents().IsInitialized());
  EXPECT_EQ(services.AppEvents().Activations(), 1);
  EXPECT_EQ(EventManager::Live(), first);
  EXPECT_EQ(&first->GetObject().GetScene(), &world.SurvivorScene());
  EXPECT_TRUE(sent.empty()) << "an activation is not an event";
}

TEST_F(EventManagerTest, ASecondLoggerInitialisesAgainThenDestroysItself) {
  EventManager* first = MakeLogger();
  // Held by Ref and not by raw pointer, because the object is destroyed below and the reference
  // must then test as false.
  Ref<EventManager> second = MakeLogger("Analytics (reloaded)");
  // The duplicate is counted too: one activation from the first logger plus one from the second
  // gives 2.
  EXPECT_EQ(services.AppEvents().Activations(), 2);
  EXPECT_EQ(EventManager::_instance.Get(), first);
  // Destruction is deferred, so the second logger is gone only after this step.
  test::Step(world);
  EXPECT_FALSE(second) << "the second logger's object is gone at the end of the frame";
  EXPECT_EQ(EventManager::Live(), first);
  // The first logger's object must still be found under its own name, which shows that the
  // duplicate removed itself and not the original.
  EXPECT_NE(world.FindObject("Analytics"), nullptr);
}

TEST_F(EventManagerTest, NoLiveLoggerOnceItsObjectIsDestroyed) {
  EventManager* logger = MakeLogger();
  world.Destroy(&logger->GetObject());
  // Destroy only takes effect with the step; without it the old logger could still be reported as
  // live.
  test::Step(world);
  EXPECT_EQ(EventManager::Live(), nullptr);
  // The next logger takes over.
  EventManager* next = MakeLogger();
  EXPECT_EQ(EventManager::Live(), next);
}

TEST_F(EventManagerTest, OperationsReachableByNameSendTheirEvents) {
  // The type has to be registered before the registry can find it by name.
  EventManager::Register();
  const TypeInfo* type = TypeRegistry::Instance().Find("EventManager");
  ASSERT_NE(type, nullptr);
  struct Case {
    const char* operation;
    OpArg arg;
    const char* event;
  };
  // A call by name carries a single OpArg, so the cases are operations with one string or with no
  // argument, the latter given an empty OpArg.
  const std::vector<Case> cases = {
      {"LogLevelStartedEvent", std::string("3"), "Level Started"},
      {"LogLevelSkippedEvent", std::string("3"), "Level Skipped"},
      {"LogPotSmashedEvent", OpArg{}, "Pot Smashed"},
      {"LogOnboardingFinishedEvent", OpArg{}, "Tutorial Complete"},
  };
  EventManager* logger = MakeLogger();
  for (const Case& c : cases) {
    sent.clear();
    const OperationInfo* operation = type->FindOperation(c.operation);
    // Asserted before the call below, which would otherwise go through a null pointer.
    ASSERT_NE(operation, nullptr) << c.operation;
    operation->call(*logger, c.arg);
    ASSERT_EQ(sent.size(), 1u) << c.operation;
    EXPECT_EQ(sent[0].name, c.event) << c.operation;
  }
}

TEST(EventManagerWithoutServicesTest, ALoggerInAWorldWithoutServicesSendsNothingAndDoesNotFail) {
  World world;
  test::LogCapture log;
  EventManager* logger = world.CreateObject("Analytics")->AddComponent<EventManager>();
  logger->LogLevelStartedEvent("0");
  logger->LogPotSmashedEvent();
  // Becoming the live logger does not depend on the services; only the sending does.
  EXPECT_EQ(EventManager::Live(), logger);
  EXPECT_TRUE(log.entries.empty());
}

}  // namespace
}  // namespace qd
