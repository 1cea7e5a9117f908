#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// The game's event logger: starts the app-events service and sends one named event per kind of
// game event, every parameter as text. Senders reach it through Live() and skip the event when
// there is no live logger.
class EventManager : public Component {
 public:
  // The single live logger: the first one created. Later ones destroy their own object.
  static Ref<EventManager> _instance;
  // The live logger, or null; valid within the current call only.
  static EventManager* Live() { return _instance.Get(); }

  static void Register();

  void Awake() override;

  void LogLevelStartedEvent(const std::string& level);
  void LogLevelResetEvent(const std::string& level, const std::string& killCount, const std::string& potSmashed);
  void LogLevelFailedEvent(const std::string& level, const std::string& killCount, const std::string& potSmashed,
                           const std::string& coinsCollected, const std::string& defeatReason);
  void LogLevelCompleteEvent(const std::string& level, const std::string& KillCount, const std::string& potSmashed,
                             const std::string& coinsCollected);
  void LogMonsterKilledEvent(const std::string& level, const std::string& monsterName, const std::string& enemyRank);
  void LogTriviaEvent(const std::string& level, const std::string& question, const std::string& options,
                      const std::string& selectedAnswer, const std::string& selectionPos, const std::string& outOfTime);
  void LogCheckpointReachedEvent(const std::string& level, const std::string& checkpoint);
  void LogPotSmashedEvent();
  void LogOnboardingFinishedEvent();
  // Kept for the service's event catalogue; nothing in the game sends these yet.
  void LogLevelSkippedEvent(const std::string& level);
  void LogRoundStartedEvent(const std::string& level, const std::string& round);
  void LogRoundCompleteEvent(const std::string& level, const std::string& round);

 private:
  using Param = std::pair<const char*, const std::string&>;
  // Sends `name` with the parameters in the order given.
  void Send(const char* name, std::initializer_list<Param> params);
  // Sends `name` with no parameter table at all.
  void SendWithoutTable(const char* name);
};

}  // namespace qd
