#include "console/Logwell.h"

#include "platform/data/TypeBuilder.h"
#include "platform/log/LogStream.h"

namespace qd {

void Logwell::Register() {
  TypeBuilder<Logwell>("Logwell").Field("ScrollLocked", &Logwell::ScrollLocked);
}

// Also here, so that no handler outlives the component, whichever way it goes.
Logwell::~Logwell() { Unsubscribe(); }

void Logwell::OnEnable() {
  // At most one subscription, so every message is captured once.
  if (subscription == 0) {
    subscription = LogStream::Instance().Subscribe(
        [this](const std::string& message, const std::string& stackTrace, LogType type) {
          OnLogMessageReceived(message, stackTrace, type);
        });
  }
  UpdateLogCount();
}

void Logwell::OnDisable() {
  Unsubscribe();
  UpdateLogCount();
}

void Logwell::OnDestroy() { Unsubscribe(); }

void Logwell::Unsubscribe() {
  if (subscription == 0) return;
  LogStream::Instance().Unsubscribe(subscription);
  subscription = 0;
}

void Logwell::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type) {
  const LogwellLog& log = _logs.emplace_back(type, condition, stackTrace);
  // The shown entries before this one, from the counters rather than a walk over the list.
  unsigned row = 0;
  for (const auto& [kind, count] : _logCounters)
    if (IsShown(kind)) row += count;
  _logCounters.at(log.LogType()) += 1;
  if (IsShown(log.LogType()) && IsConsoleContentShown()) DrawConsoleLog(log, row);
  if (!ScrollLocked) ScrollToEnd();
  ShowInGameNotification(log);
  UpdateLogCount();
}

bool Logwell::ChangeFilter(LogwellLogType type) {
  const int32_t flags = static_cast<int32_t>(type);
  const bool adding = (flags & ~_logFilter) != 0;
  _logFilter = adding ? (_logFilter | flags) : (_logFilter & ~flags);
  RedrawConsoleLogs();
  return adding;
}

void Logwell::ClearLogs() {
  _logs.clear();
  for (auto& entry : _logCounters) entry.second = 0;
  UpdateLogCount();
}

std::string Logwell::GetCounterText(uint32_t value) { return value > 99 ? "99+" : std::to_string(value); }

}  // namespace qd
