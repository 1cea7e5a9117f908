#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/GameObjectPool.h"
#include "console/LogwellLog.h"
#include "console/LogwellLogType.h"
#include "platform/core/ChunkedList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/log/LogType.h"

namespace qd {

class Button;
class Image;
class InputField;
class LogwellResources;
class Object;
class RectTransform;
class ScrollRect;
class Template;
class Text;

// The in-game log console: captures every message of the engine's log stream while enabled,
// counts entries per kind, keeps the filter of kinds that the list shows, and draws all of it
// on its own widgets, found by fixed child names under its object (see SearchAndSetupComponents).
//
// Closed, the latest message shows in a notification strip; open, the content panel lists the
// entries as rows taken from a pool, newest at the bottom. Beyond the kind filter the list can
// be narrowed by a search text and can fold identical consecutive entries into one row with a
// repeat count; with neither in use, row n is the n-th shown entry.
//
// Receiving a message costs the same however many entries are stored: counters, search and
// folding look at that message only. Only a redraw (opening, a filter or search change) walks
// the whole list.
class Logwell : public Component {
 public:
  ~Logwell() override;
  static void Register();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The handler on the log stream.
  void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type);

  // Toggles the kinds of `type` in the filter and redraws; true when they are now shown.
  bool ChangeFilter(LogwellLogType type);
  // Toggles a kind and tints its button white (shown) or grey (hidden).
  void ToggleLogTypeButton(Image* image, LogwellLogType type);
  void OnClickInfoButton(Image* image);
  void OnClickWarningButton(Image* image);
  void OnClickErrorButton(Image* image);

  // Empties the list and zeroes the counters; the filter stays.
  void OnClickClearButton();
  void ClearLogs() { OnClickClearButton(); }
  void OnClickCloseButton() { HideConsoleContent(); }
  // Flips ScrollLocked and shows the matching sprite on `image`.
  void OnScrollLockButton(Image* image);
  // Puts the stack-trace panel's text on the system clipboard.
  void OnStackTraceCopyButton();

  // Finds the widgets; throws (a NullReferenceError) when the style or a widget is missing.
  void SearchAndSetupComponents();
  void ToggleContent();
  void ShowConsoleContent();
  void HideConsoleContent();
  // Hands every row back to the pool and empties the list's content rect.
  void ClearDisplayedLogs();
  void ShowStackTrace(const LogwellLog& log);
  void HideStackTrace();

  // Shows only entries whose text or stack trace holds `text` (ignoring ASCII case); empty
  // shows all. Redraws. Bound to the search field's value changes.
  void SetSearchText(const std::string& text);
  const std::string& SearchText() const { return searchText; }
  // Folds runs of identical consecutive shown entries into one row with a repeat count; redraws.
  void SetCollapse(bool value);
  bool IsCollapsed() const { return collapse; }
  // Flips folding and tints `image` white (folding) or grey.
  void OnCollapseButton(Image* image);

  // Drawing; virtual so a test can watch what the model asks for.
  virtual void UpdateLogCount();
  // Draws `log` as row `counter` of the list.
  virtual void DrawConsoleLog(const LogwellLog& log, unsigned counter);
  virtual void RedrawConsoleLogs();
  virtual void ShowInGameNotification(const LogwellLog& log);
  virtual void ScrollToEnd();
  virtual bool IsConsoleContentShown() const;

  static std::string GetCounterText(uint32_t value);

  bool IsShown(LogwellLogType type) const { return (_logFilter & static_cast<int32_t>(type)) != 0; }
  // Whether an entry passes the search text (not the kind filter).
  bool MatchesSearch(const LogwellLog& log) const;
  uint32_t Count(LogwellLogType type) const { return _logCounters.at(type); }
  // Kept in chunks, so that no message stalls to move the stored ones.
  using LogList = ChunkedList<LogwellLog>;
  const LogList& Logs() const { return _logs; }
  int32_t Filter() const { return _logFilter; }
  bool IsSubscribed() const { return subscription != 0; }
  // Rows on the list now, and how many entries the last one stands for.
  unsigned DrawnRowCount() const { return drawnRows; }
  uint32_t LastRowRepeats() const { return lastRowRepeats; }
  const GameObjectPool* LogsPool() const { return _logsPool.get(); }

  // --- model ---------------------------------------------------------------
  std::map<LogwellLogType, uint32_t> _logCounters{
      {LogwellLogType::Info, 0}, {LogwellLogType::Warning, 0}, {LogwellLogType::Error, 0}};
  bool ScrollLocked = false;  // while set, a new entry leaves the list's scroll position alone

  // --- view ----------------------------------------------------------------
  // The event dispatcher object made when the loaded scenes have none.
  static inline const std::string _defaultEventSystemName = "DefaultEventSystem";
  static constexpr int rowPoolSize = 301;

  Ref<LogwellResources> _resources;  // the style; required
  Ref<qd::Template> _logTemplate;    // a row: Button, Image and rect, children Icon, Content, Caster
  Ref<Button> _toggleButton;         // opens and closes the content panel
  // Found at setup, at the paths given in SearchAndSetupComponents.
  Ref<RectTransform> _logContainer;
  Ref<Object> _consoleContent;
  Ref<ScrollRect> _mainScrollRect;
  Ref<Text> InfoCounter;
  Ref<Text> WarningCounter;
  Ref<Text> ErrorCounter;
  Ref<Object> _stackTrace;
  Ref<Image> _stackTraceIcon;
  Ref<RectTransform> _stackTraceContent;
  Ref<InputField> _stackTraceContentText;
  Ref<Text> _stackTraceName;
  Ref<Object> _notification;
  Ref<Text> _notificationText;
  Ref<Image> _notificationImage;
  Ref<InputField> _searchField;  // optional: the layout may leave the search out

 protected:
  LogList _logs;  // every entry since the last clear, oldest first
  int32_t _logFilter = AllLogwellLogTypes;

 private:
  void Unsubscribe();
  // Whether the list shows `log` now: kind filter and search.
  bool IsListed(const LogwellLog& log) const { return IsShown(log.LogType()) && MatchesSearch(log); }
  // Draws a listed entry at the end of the list, or folds it into the last row.
  void AppendRow(const LogwellLog& log, unsigned counter);
  void WriteRepeats(Object& row, uint32_t repeats) const;
  void OnRowClicked(size_t index, uint64_t generation, const std::shared_ptr<LogwellLog>& outside);

  std::unique_ptr<GameObjectPool> _logsPool;
  int subscription = 0;  // the log stream's id; 0 while not subscribed
  int stateWriter = 0;   // the headless state line's writer; 0 when none

  std::string searchText;
  bool collapse = false;
  unsigned drawnRows = 0;  // rows taken from the pool since the last ClearDisplayedLogs
  size_t poolCursor = 0;   // every pooled row before this one is on the list
  Ref<Object> lastRow;     // the newest row, which a repeat folds into
  size_t lastRowLog = 0;   // index in _logs of the entry the newest row shows
  uint32_t lastRowRepeats = 0;
  bool scrollDue = false;       // a message asked for the end of the list while it was closed
  uint64_t logsGeneration = 0;  // bumped by each clear, so rows' handlers from before know
  size_t drawingIndex = 0;      // index in _logs of the entry being drawn, when it is one of them
};

}  // namespace qd
