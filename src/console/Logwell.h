#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/LogwellLog.h"
#include "console/LogwellLogType.h"
#include "platform/core/Component.h"
#include "platform/log/LogType.h"

namespace qd {

// The in-game log console: captures every message of the engine's log stream while enabled,
// counts entries per kind and keeps the filter of kinds that the list shows. The drawing
// operations below are the console view's side; here they draw nothing.
class Logwell : public Component {
 public:
  ~Logwell() override;
  static void Register();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The handler on the log stream. Costs the same however many entries are stored.
  void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type);

  // Toggles the kinds of `type` in the filter and redraws; true when they are now shown.
  bool ChangeFilter(LogwellLogType type);
  // Empties the list and zeroes the counters; the filter stays.
  void ClearLogs();

  static std::string GetCounterText(uint32_t value);

  // Drawing, filled in by the view.
  virtual void UpdateLogCount() {}
  virtual void DrawConsoleLog(const LogwellLog& /*log*/, unsigned /*counter*/) {}
  virtual void RedrawConsoleLogs() {}
  virtual void ShowInGameNotification(const LogwellLog& /*log*/) {}
  virtual void ScrollToEnd() {}
  virtual bool IsConsoleContentShown() const { return false; }

  bool IsShown(LogwellLogType type) const { return (_logFilter & static_cast<int32_t>(type)) != 0; }
  uint32_t Count(LogwellLogType type) const { return _logCounters.at(type); }
  const std::vector<LogwellLog>& Logs() const { return _logs; }
  int32_t Filter() const { return _logFilter; }
  bool IsSubscribed() const { return subscription != 0; }

  std::map<LogwellLogType, uint32_t> _logCounters{
      {LogwellLogType::Info, 0}, {LogwellLogType::Warning, 0}, {LogwellLogType::Error, 0}};
  bool ScrollLocked = false;  // while set, a new entry leaves the list's scroll position alone

 protected:
  std::vector<LogwellLog> _logs;  // every entry since the last clear, oldest first
  int32_t _logFilter = AllLogwellLogTypes;

 private:
  void Unsubscribe();

  int subscription = 0;  // the log stream's id; 0 while not subscribed
};

}  // namespace qd
