/*
 * Turns game events into named app-events records with text parameters. Awake initialises the
 * service and settles which logger stays as the shared instance. After that each logging method
 * pairs its arguments with fixed keys and passes them to Send, or to SendWithoutTable when the
 * event has none. Both look the service up again on each call, so an event raised while the world
 * has no Services is dropped silently.
 */
#include "analytics/EventManager.h"

#include <optional>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/services/AppEventsService.h"
#include "platform/services/Services.h"

namespace qd {

Ref<EventManager> EventManager::_instance;

void EventManager::Register() {
  // The registry reaches operations of no argument or one: the others are called from code only.
  TypeBuilder<EventManager>("EventManager")
      .Op("LogLevelStartedEvent", &EventManager::LogLevelStartedEvent)
      .Op("LogPotSmashedEvent", &EventManager::LogPotSmashedEvent)
      .Op("LogOnboardingFinishedEvent", &EventManager::LogOnboardingFinishedEvent)
      .Op("LogLevelSkippedEvent", &EventManager::LogLevelSkippedEvent);
}

void EventManager::Awake() {
  // Every logger initialises the service, even when it is initialised already and even when
  // this logger is about to go: each initialisation reports an activation.
  if (Services* services = Services::Find(GetWorld())) {
    AppEventsService* appEvents = &services->AppEvents();
    // The callback captures the service pointer and not this logger, so it does not depend on a
    // logger whose object is destroyed further down.
    appEvents->Initialize([appEvents] { appEvents->ActivateApp(); });
  }
  if (!_instance) {
    // The first logger takes the shared slot, and its object is kept across scene loads so that
    // the reference stays good in later levels.
    _instance = this;
    GetWorld().DontDestroyOnLoad(&GetObject());
  } else if (_instance.Get() != this) {
    // The whole object goes, not just this component, so anything else attached to a duplicate
    // logger's object is lost with it.
    GetWorld().Destroy(&GetObject());
  }
}

void EventManager::LogLevelStartedEvent(const std::string& level) { Send("Level Started", {{"Level", level}}); }

void EventManager::LogLevelResetEvent(const std::string& level, const std::string& killCount,
                                      const std::string& potSmashed) {
  Send("Level Reset", {{"Level", level}, {"KillCount", killCount}, {"PotSmashed", potSmashed}});
}

void EventManager::LogLevelFailedEvent(const std::string& level, const std::string& killCount,
                                       const std::string& potSmashed, const std::string& coinsCollected,
                                       const std::string& defeatReason) {
  // The keys are what the service receives, and they need not match the argument names:
  // defeatReason is sent as "KilledBy".
  Send("Level Failed", {{"Level", level},
                        {"KillCount", killCount},
                        {"PotSmashed", potSmashed},
                        {"CoinsCollected", coinsCollected},
                        {"KilledBy", defeatReason}});
}

void EventManager::LogLevelCompleteEvent(const std::string& level, const std::string& KillCount,
                                         const std::string& potSmashed, const std::string& coinsCollected) {
  Send("Level Complete",
       {{"Level", level}, {"KillCount", KillCount}, {"PotSmashed", potSmashed}, {"CoinsCollected", coinsCollected}});
}

void EventManager::LogMonsterKilledEvent(const std::string& level, const std::string& monsterName,
                                         const std::string& enemyRank) {
  Send("MonsterKilled", {{"Level", level}, {"EnemyName", monsterName}, {"EnemyRank", enemyRank}});
}

void EventManager::LogTriviaEvent(const std::string& level, const std::string& question, const std::string& options,
                                  const std::string& selectedAnswer, const std::string& selectionPos,
                                  const std::string& outOfTime) {
  Send("Trivia", {{"Level", level},
                  {"Question", question},
                  {"Options", options},
                  {"SelectedAnswer", selectedAnswer},
                  {"SelectionPos", selectionPos},
                  {"OutOfTime", outOfTime}});
}

void EventManager::LogCheckpointReachedEvent(const std::string& level, const std::string& checkpoint) {
  Send("Checkpoint Reached", {{"Level", level}, {"Checkpoint", checkpoint}});
}

void EventManager::LogPotSmashedEvent() { SendWithoutTable("Pot Smashed"); }

// The event name differs from the method name: finishing the onboarding is reported as "Tutorial
// Complete".
void EventManager::LogOnboardingFinishedEvent() { SendWithoutTable("Tutorial Complete"); }

void EventManager::LogLevelSkippedEvent(const std::string& level) { Send("Level Skipped", {{"Level", level}}); }

void EventManager::LogRoundStartedEvent(const std::string& level, const std::string& round) {
  Send("Round Started", {{"Level", level}, {"Round", round}});
}

void EventManager::LogRoundCompleteEvent(const std::string& level, const std::string& round) {
  Send("Round Complete", {{"Level", level}, {"Round", round}});
}

// Each Param refers to the caller's string without owning it, so the list must be used up before
// this call returns and must not be stored.
void EventManager::Send(const char* name, std::initializer_list<Param> params) {
  Services* services = Services::Find(GetWorld());
  if (services == nullptr) return;
  AppEventsService::Params table;
  table.reserve(params.size());
  // Copying in list order keeps the parameters as the caller wrote them: a level reset yields
  // Level, KillCount, PotSmashed.
  for (const auto& [key, value] : params) table.emplace_back(key, value);
  // The table is a local, so the pointer passed here is good only until Send returns.
  services->AppEvents().LogEvent(name, std::nullopt, &table);
}

void EventManager::SendWithoutTable(const char* name) {
  // The null pointer tells the service there is no table, which is distinct from passing an empty
  // one.
  if (Services* services = Services::Find(GetWorld())) services->AppEvents().LogEvent(name, std::nullopt, nullptr);
}

}  // namespace qd
