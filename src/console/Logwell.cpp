/*
 * Captures messages from the log stream, keeps them in a list with a counter per type, and draws
 * the listed ones as pooled rows in a console panel. A message is stored and counted first; it
 * gets a row at once if the panel is open, otherwise the notification strip shows it and opening
 * the panel redraws the list. Changing the filter, search text or folding clears the rows and
 * walks the stored entries again. Rows reach their entries by index plus a generation number,
 * which goes up when the list is cleared. Drawing needs the panel active, because the row pool
 * takes inactive rows as free.
 */
#include "console/Logwell.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

#include "console/LogwellResources.h"
#include "console/NullReferenceError.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "platform/log/LogStream.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"

namespace qd {

namespace {

// Paths from the console's own object.
constexpr std::string_view consolePath = "Canvas/Console";
constexpr std::string_view mainContentPath = "Canvas/Console/MainContent";
constexpr std::string_view infoCounterPath = "Canvas/Console/TopBar/FirstTopBar/ToggleInfoButton/Counter";
constexpr std::string_view warningCounterPath = "Canvas/Console/TopBar/FirstTopBar/ToggleWarningButton/Counter";
constexpr std::string_view errorCounterPath = "Canvas/Console/TopBar/FirstTopBar/ToggleErrorButton/Counter";
constexpr std::string_view stackTracePath = "Canvas/Console/StackTrace";
constexpr std::string_view stackTraceIconPath = "Canvas/Console/StackTrace/TopBar/Icon";
constexpr std::string_view stackTraceNamePath = "Canvas/Console/StackTrace/TopBar/Name";
constexpr std::string_view stackTraceContentPath = "Canvas/Console/StackTrace/ScrollRect/Viewport/Content";
constexpr std::string_view stackTraceTextPath = "Canvas/Console/StackTrace/ScrollRect/Viewport/Content/TextField";
constexpr std::string_view notificationPath = "Canvas/Notification";
constexpr std::string_view notificationImagePath = "Canvas/Notification/NotificationImage";
constexpr std::string_view notificationTextPath = "Canvas/Notification/NotificationImage/NotificationText";
// Not required: a layout without a search field still works.
constexpr std::string_view searchFieldPath = "Canvas/Console/TopBar/SecondTopBar/SearchField";

// The collapse button uses the same pair: white while folding is on, gray while it is off.
const Color shownTint = Color::White();
const Color hiddenTint = Color::Gray();

// The casts matter: std::tolower is undefined for negative values, which a plain char holding a
// non-ASCII byte can have. Comparison goes byte by byte, so letters of several bytes are not
// folded.
bool SameIgnoringCase(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// An empty needle in an empty haystack gives false, because the search then returns the end;
// MatchesSearch answers an empty search text before it gets here.
bool ContainsIgnoringCase(const std::string& haystack, const std::string& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), SameIgnoringCase) !=
         haystack.end();
}

// A line of the stack-trace text is one font size tall.
float PreferredHeight(const InputField& field) {
  // Without a text component a font size of 14 is assumed. Lines are line breaks plus one, so
  // "a\nb\nc" at size 14 gives 3 * 14 = 42, and an empty text still gets one line.
  const Text* text = field.textComponent.Get();
  const float lineHeight = static_cast<float>(text != nullptr ? text->fontSize : 14);
  const std::string& value = field.GetText();
  return lineHeight * static_cast<float>(std::count(value.begin(), value.end(), '\n') + 1);
}

// Throws instead of returning null, so the reference is valid for the caller; the message names
// the console's object and the path that failed.
Object& FindAt(Object& root, std::string_view path) {
  Object* found = root.FindChild(path);
  if (found == nullptr) throw NullReferenceError("Logwell on '" + root.name + "': no object at " + std::string(path));
  return *found;
}

// The layout must provide every widget the console draws on; a missing one ends the setup.
template <class T>
T& WidgetAt(Object& root, std::string_view path) {
  // Two different errors can come from here: FindAt reports a missing object, the check below an
  // object that lacks the component.
  T* found = FindAt(root, path).GetComponent<T>();
  if (found == nullptr)
    throw NullReferenceError("Logwell on '" + root.name + "': no " + TypeOf<T>().name + " at " + std::string(path));
  return *found;
}

// Unlike WidgetAt this gives null for a missing child or component, so a row template may leave
// out parts such as the icon or the time and the rest is still drawn.
template <class T>
T* ChildComponent(Object& row, std::string_view child) {
  Object* found = row.FindChild(child);
  return found != nullptr ? found->GetComponent<T>() : nullptr;
}

}  // namespace

// The registered names are strings apart from the C++ identifiers: renaming a member here does not
// rename what the type is registered with.
void Logwell::Register() {
  TypeBuilder<Logwell>("Logwell")
      .Field("ScrollLocked", &Logwell::ScrollLocked)
      .Field("_resources", &Logwell::_resources)
      .Field("_logTemplate", &Logwell::_logTemplate)
      .Field("_toggleButton", &Logwell::_toggleButton)
      .Op("OnClickInfoButton", &Logwell::OnClickInfoButton)
      .Op("OnClickWarningButton", &Logwell::OnClickWarningButton)
      .Op("OnClickErrorButton", &Logwell::OnClickErrorButton)
      .Op("OnClickClearButton", &Logwell::OnClickClearButton)
      .Op("OnClickCloseButton", &Logwell::OnClickCloseButton)
      .Op("OnScrollLockButton", &Logwell::OnScrollLockButton)
      .Op("OnStackTraceCopyButton", &Logwell::OnStackTraceCopyButton)
      .Op("ToggleContent", &Logwell::ToggleContent)
      .Op("ShowConsoleContent", &Logwell::ShowConsoleContent)
      .Op("HideConsoleContent", &Logwell::HideConsoleContent)
      .Op("HideStackTrace", &Logwell::HideStackTrace)
      .Op("SetSearchText", &Logwell::SetSearchText)
      .Op("SetCollapse", &Logwell::SetCollapse)
      .Op("OnCollapseButton", &Logwell::OnCollapseButton);
}

// Also here, so that no handler outlives the component, whichever way it goes.
Logwell::~Logwell() { Unsubscribe(); }

void Logwell::Awake() {
  // Before the setup, so that a run reports the counters even of a console that cannot show them.
  if (Services* services = Services::Find(GetWorld())) {
    // The writer is held by the services and may be called when this component is gone, so it
    // captures a Ref and checks it instead of capturing the bare pointer.
    Ref<Logwell> self(this);
    stateWriter = services->AddStateWriter([self](nlohmann::ordered_json& state) {
      const Logwell* console = self.Get();
      if (console == nullptr) return;
      state["console"] = {{"info", console->Count(LogwellLogType::Info)},
                          {"warning", console->Count(LogwellLogType::Warning)},
                          {"error", console->Count(LogwellLogType::Error)},
                          {"open", console->IsConsoleContentShown()}};
    });
  }
  // Throws when the layout or the resources are incomplete; the pool below is then never made, and
  // DrawConsoleLog returns early without one.
  SearchAndSetupComponents();
  if (const qd::Template* row = _logTemplate.Get(); row != nullptr && _logContainer) {
    // The pool starts with rowPoolSize rows and may grow, so the number of rows drawn is not
    // capped at that size.
    _logsPool = std::make_unique<GameObjectPool>(*row, *this, _logContainer->GetTransform(), rowPoolSize, true);
    // A row that cannot be built would log an error per message, which would ask for a row again.
    if (_logsPool->Size() < static_cast<size_t>(rowPoolSize)) _logsPool.reset();
  }
}

void Logwell::OnEnable() {
  // At most one subscription, so every message is captured once.
  if (subscription == 0) {
    // The handler captures the bare pointer, so it must be removed before the component goes;
    // OnDisable, OnDestroy and the destructor all do so through Unsubscribe.
    subscription =
        LogStream::Instance().Subscribe([this](const std::string& message, const std::string& stackTrace,
                                               LogType type) { OnLogMessageReceived(message, stackTrace, type); });
  }
  UpdateLogCount();
}

// Messages logged while the component is disabled are not captured, and enabling it again does not
// fetch them later. The entries already stored stay.
void Logwell::OnDisable() {
  Unsubscribe();
  UpdateLogCount();
}

void Logwell::OnDestroy() {
  Unsubscribe();
  // Zero means that no writer was registered, as when Awake found no services.
  if (stateWriter == 0) return;
  if (Services* services = Services::Find(GetWorld())) services->RemoveStateWriter(stateWriter);
  stateWriter = 0;
}

// Safe to repeat: the id goes back to zero, so a second call does nothing and OnEnable can
// subscribe again.
void Logwell::Unsubscribe() {
  if (subscription == 0) return;
  LogStream::Instance().Unsubscribe(subscription);
  subscription = 0;
}

// --- model -------------------------------------------------------------------

void Logwell::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type) {
  LogwellLog& log = _logs.emplace_back(type, condition, stackTrace);
  log.GameTime = GetTime().time;
  log.RealTime = GetTime().realtimeSinceStartup;
  // The shown entries before this one, from the counters rather than a walk over the list.
  unsigned row = 0;
  // With 5 infos and 2 warnings stored and errors hidden, the new row gets number 7, the first
  // being 0. The sum ignores the search text and folding, but AppendRow does not use this number
  // while either is in effect.
  for (const auto& [kind, count] : _logCounters)
    if (IsShown(kind)) row += count;
  // Raised only after the sum above, or the new entry would be counted among those before it and
  // leave a gap of one row.
  _logCounters.at(log.LogType()) += 1;
  const bool open = IsConsoleContentShown();
  // Tells DrawConsoleLog where the entry is stored, so that the row can keep an index instead of a
  // copy. It must be set before AppendRow.
  drawingIndex = _logs.size() - 1;
  if (IsListed(log) && open) AppendRow(log, row);
  // Closed, no row moves the list, so only the last scroll matters: it is made on opening,
  // before the redraw, where it lands the same and costs nothing per message.
  if (!ScrollLocked) {
    if (open)
      ScrollToEnd();
    else
      scrollDue = true;
  }
  ShowInGameNotification(log);
  UpdateLogCount();
}

// Adds the type's bits if at least one of them is missing, otherwise removes them all. With filter
// bits 011 and type 001 nothing is missing, so the filter becomes 010 and the result is false; the
// next call finds 001 missing, restores 011 and returns true.
bool Logwell::ChangeFilter(LogwellLogType type) {
  const int32_t flags = static_cast<int32_t>(type);
  const bool adding = (flags & ~_logFilter) != 0;
  _logFilter = adding ? (_logFilter | flags) : (_logFilter & ~flags);
  RedrawConsoleLogs();
  return adding;
}

// The filter changes even when no image is passed; only the tint is skipped.
void Logwell::ToggleLogTypeButton(Image* image, LogwellLogType type) {
  const bool shown = ChangeFilter(type);
  if (image != nullptr) image->color = shown ? shownTint : hiddenTint;
}

void Logwell::OnClickInfoButton(Image* image) { ToggleLogTypeButton(image, LogwellLogType::Info); }
void Logwell::OnClickWarningButton(Image* image) { ToggleLogTypeButton(image, LogwellLogType::Warning); }
void Logwell::OnClickErrorButton(Image* image) { ToggleLogTypeButton(image, LogwellLogType::Error); }

// The stored entries go as well as the rows, so nothing comes back on the next redraw.
void Logwell::OnClickClearButton() {
  ClearDisplayedLogs();
  _logs.clear();
  // Indexes start over after a clear, so index 3 would soon mean another entry. The new generation
  // makes OnRowClicked turn down handlers that were bound before the clear.
  ++logsGeneration;
  for (auto& entry : _logCounters) entry.second = 0;
  UpdateLogCount();
}

// 99 gives "99" and 100 gives "99+". UpdateLogCount builds the same text in a local buffer, so a
// change to the limit has to be made in both.
std::string Logwell::GetCounterText(uint32_t value) { return value > 99 ? "99+" : std::to_string(value); }

// A match in either the name or the details is enough, so a row can be listed although its visible
// text lacks the search text.
bool Logwell::MatchesSearch(const LogwellLog& log) const {
  if (searchText.empty()) return true;
  return ContainsIgnoringCase(log.Name, searchText) || ContainsIgnoringCase(log.Details(), searchText);
}

void Logwell::SetSearchText(const std::string& text) {
  // A redraw walks the whole list, so an unchanged text must not start one.
  if (text == searchText) return;
  searchText = text;
  RedrawConsoleLogs();
}

void Logwell::SetCollapse(bool value) {
  if (value == collapse) return;
  collapse = value;
  RedrawConsoleLogs();
}

// SetCollapse has already flipped the flag when the tint is chosen, so the image shows the new
// state.
void Logwell::OnCollapseButton(Image* image) {
  SetCollapse(!collapse);
  if (image != nullptr) image->color = collapse ? shownTint : hiddenTint;
}

// --- view --------------------------------------------------------------------

void Logwell::SearchAndSetupComponents() {
  // The order matters on failure: the first missing piece throws, fields set before it stay set
  // and later ones stay empty. That is why the view methods test each Ref before using it.
  World& world = GetWorld();
  if (world.FindObjectOfType<EventSystem>() == nullptr)
    world.CreateObject(_defaultEventSystemName)->AddComponent<EventSystem>();
  if (!_resources) throw NullReferenceError("LogwellResources is null!");

  Object& root = GetObject();
  _consoleContent = &FindAt(root, consolePath);
  ScrollRect* mainList = &WidgetAt<ScrollRect>(root, mainContentPath);
  _mainScrollRect = mainList;
  if (!mainList->content)
    throw NullReferenceError("Logwell on '" + root.name + "': the ScrollRect at " + std::string(mainContentPath) +
                             " has no content");
  // Rows become children of this object, and ClearDisplayedLogs deactivates all of its children,
  // so anything else placed under it is hidden too.
  _logContainer = mainList->content;
  InfoCounter = &WidgetAt<Text>(root, infoCounterPath);
  WarningCounter = &WidgetAt<Text>(root, warningCounterPath);
  ErrorCounter = &WidgetAt<Text>(root, errorCounterPath);
  _stackTrace = &FindAt(root, stackTracePath);
  _stackTraceIcon = &WidgetAt<Image>(root, stackTraceIconPath);
  _stackTraceName = &WidgetAt<Text>(root, stackTraceNamePath);
  _stackTraceContent = &WidgetAt<RectTransform>(root, stackTraceContentPath);
  _stackTraceContentText = &WidgetAt<InputField>(root, stackTraceTextPath);
  _notification = &FindAt(root, notificationPath);
  _notificationImage = &WidgetAt<Image>(root, notificationImagePath);
  _notificationText = &WidgetAt<Text>(root, notificationTextPath);

  Ref<Logwell> self(this);
  auto toggle = [self](const OpArg&) {
    if (Logwell* console = self.Get()) console->ToggleContent();
  };
  // A button on the strip is optional; with one, tapping the notification opens the console.
  if (Button* strip = _notification->GetComponent<Button>()) strip->onClick.AddListener(toggle);
  if (Button* button = _toggleButton.Get()) {
    button->onClick.AddListener(toggle);
    button->GetObject().SetActive(true);
  }

  if (Object* search = root.FindChild(searchFieldPath)) {
    if (InputField* field = search->GetComponent<InputField>()) {
      _searchField = field;
      field->onValueChanged.AddListener([self](const OpArg& value) {
        Logwell* console = self.Get();
        if (console == nullptr) return;
        // Only a string argument changes the search; a value of another kind is ignored.
        if (const auto* text = std::get_if<std::string>(&value)) console->SetSearchText(*text);
      });
    }
  }
  UpdateLogCount();
}

// Asks for activity in the hierarchy, so the answer is also false when an object above the panel
// is inactive.
bool Logwell::IsConsoleContentShown() const {
  const Object* content = _consoleContent.Get();
  return content != nullptr && content->IsActiveInHierarchy();
}

void Logwell::ToggleContent() {
  if (IsConsoleContentShown())
    HideConsoleContent();
  else
    ShowConsoleContent();
}

// The panel is activated first because RedrawConsoleLogs returns early while it is hidden. The
// redraw brings in the messages that arrived while it was closed. The strip and the toggle button
// are hidden as long as the panel is open.
void Logwell::ShowConsoleContent() {
  if (Object* content = _consoleContent.Get()) content->SetActive(true);
  if (scrollDue) ScrollToEnd();
  scrollDue = false;
  RedrawConsoleLogs();
  if (Object* strip = _notification.Get()) strip->SetActive(false);
  if (Button* button = _toggleButton.Get()) button->GetObject().SetActive(false);
}

// The rows stay as they are, since the next opening clears and redraws them. The notification
// strip comes back only with the next message.
void Logwell::HideConsoleContent() {
  if (Object* content = _consoleContent.Get()) content->SetActive(false);
  if (Button* button = _toggleButton.Get()) button->GetObject().SetActive(true);
}

void Logwell::UpdateLogCount() {
  const std::pair<Ref<Text>*, LogwellLogType> labels[] = {{&InfoCounter, LogwellLogType::Info},
                                                          {&WarningCounter, LogwellLogType::Warning},
                                                          {&ErrorCounter, LogwellLogType::Error}};
  for (const auto& [label, type] : labels) {
    Text* text = label->Get();
    if (text == nullptr) continue;
    // Past 99 the text stays "99+": most messages change no label, so compare before writing.
    const uint32_t count = Count(type);
    // Four chars hold "99+" and its terminator. A count of 42 becomes '4', '2', '\0'; a count of 7
    // becomes '7', '\0', and the later bytes are not read.
    char digits[4] = "99+";
    if (count <= 99) {
      const char tens = static_cast<char>('0' + count / 10), ones = static_cast<char>('0' + count % 10);
      digits[0] = count < 10 ? ones : tens;
      digits[1] = count < 10 ? '\0' : ones;
      digits[2] = '\0';
    }
    if (text->text != digits) text->text = digits;
  }
}

void Logwell::ScrollToEnd() {
  // Position 0 is the bottom of the list, where the newest row is.
  if (ScrollRect* list = _mainScrollRect.Get()) list->SetVerticalNormalizedPosition(0);
}

void Logwell::ClearDisplayedLogs() {
  // This state goes back together with the rows: a poolCursor left further on would skip the rows
  // freed below, and a lastRow left set would let the next message fold into a hidden row.
  drawnRows = 0;
  poolCursor = 0;
  lastRow.Reset();
  lastRowRepeats = 0;
  RectTransform* container = _logContainer.Get();
  if (container == nullptr) return;
  // Deactivating a row is what gives it back to the pool; its contents and click handler stay
  // until it is drawn again.
  for (Transform* child : container->GetTransform().Children()) child->GetObject().SetActive(false);
  container->sizeDelta = Vector2{0, 0};
}

void Logwell::RedrawConsoleLogs() {
  ClearDisplayedLogs();
  // Rows under a hidden panel would all count as free; opening the panel redraws anyway.
  if (!IsConsoleContentShown()) return;
  unsigned n = 0;
  for (auto it = _logs.begin(); it != _logs.end(); ++it) {
    const LogwellLog& log = *it;
    if (!IsListed(log)) continue;
    // The number moves on only if a row was really drawn. An entry folded into the row before it,
    // or one for which no row could be had, uses up no position.
    const unsigned before = drawnRows;
    drawingIndex = it.Index();
    AppendRow(log, n);
    if (drawnRows != before) ++n;
  }
}

void Logwell::AppendRow(const LogwellLog& log, unsigned counter) {
  // Only neighbours among the drawn entries fold: A, A, B, A gives three rows, the first with a
  // count of 2. Entries that the list leaves out do not break a run, because they never reach this
  // method.
  if (collapse && lastRow && lastRowLog < _logs.size() && _logs[lastRowLog].SameMessage(log)) {
    ++lastRowRepeats;
    if (Object* row = lastRow.Get()) WriteRepeats(*row, lastRowRepeats);
    return;
  }
  // Row numbers follow the drawn rows once search or folding leaves entries out.
  DrawConsoleLog(log, collapse || !searchText.empty() ? drawnRows : counter);
}

void Logwell::WriteRepeats(Object& row, uint32_t repeats) const {
  // A single message shows no count; the number appears from 2 on. Writing the empty text also
  // wipes what a reused row showed before.
  if (Text* count = ChildComponent<Text>(row, "Count")) count->text = repeats > 1 ? std::to_string(repeats) : "";
}

void Logwell::DrawConsoleLog(const LogwellLog& log, unsigned counter) {
  RectTransform* container = _logContainer.Get();
  const LogwellResources* resources = _resources.Get();
  if (container == nullptr || resources == nullptr || !_logsPool) return;
  // The cursor comes back as the index of this row. Once the row is active the next search steps
  // past it, so a full redraw does not start from the first row for each entry.
  Object* row = _logsPool->GetPooledObject(poolCursor);
  if (row == nullptr) return;
  row->GetTransform().SetParent(&container->GetTransform(), false);

  // A row shows whichever entry it was last drawn with; tapping it must show that one.
  size_t index = 0;
  std::shared_ptr<LogwellLog> outside;
  // Compares addresses, not contents: an index is used only if this very entry is stored there.
  // Any other entry is copied, and the handler shares ownership of the copy, so it lives as long
  // as the handler does.
  if (drawingIndex < _logs.size() && &_logs[drawingIndex] == &log)
    index = drawingIndex;
  else
    outside = std::make_shared<LogwellLog>(log);
  if (Button* button = row->GetComponent<Button>()) {
    // A pooled row still carries the handler of its previous entry; without this, one tap would
    // run the old and the new one.
    button->onClick.Bindings().clear();
    button->onClick.RemoveAllListeners();
    Ref<Logwell> self(this);
    const uint64_t generation = logsGeneration;
    button->onClick.AddListener([self, index, generation, outside](const OpArg&) {
      if (Logwell* console = self.Get()) console->OnRowClicked(index, generation, outside);
    });
  }

  const LogwellStyle& style = resources->DefaultStyle;
  // Even numbers get the first color and odd ones the second, so numbering without gaps keeps the
  // stripes alternating.
  if (Image* background = row->GetComponent<Image>())
    background->color = counter % 2 == 0 ? style.FirstColor : style.SecondColor;
  if (Image* icon = ChildComponent<Image>(*row, "Icon"))
    icon->sprite = resources->GetIconSpriteFromLogType(log.LogType());
  if (Text* content = ChildComponent<Text>(*row, "Content")) content->text = log.Name;
  if (Text* caster = ChildComponent<Text>(*row, "Caster")) caster->text = log.Caster();
  if (Text* time = ChildComponent<Text>(*row, "Time")) time->text = log.TimeStamp();
  WriteRepeats(*row, 1);

  // The row's size is its sizeDelta: a row stretched across the list has 0 along x, so only
  // the vertical terms move it.
  Vector2 size;
  if (RectTransform* rect = row->GetComponent<RectTransform>()) {
    size = rect->sizeDelta;
    const float n = static_cast<float>(counter);
    rect->anchoredPosition = Vector2{0, 0};
    // Places the row's middle half a height below the top plus one height per earlier row: at 30
    // tall, number 2 lies at -(15 + 60) = -75.
    rect->anchoredPosition = Vector2{-(size.x * 0.5f + size.x * n), -(size.y * 0.5f + size.y * n)};
  }
  // Activation takes the row out of the pool. It comes after the contents are written, so the row
  // does not appear with its previous text.
  row->SetActive(true);
  // The list grows by one row height each time, which keeps the scrollable area as tall as the
  // rows drawn; ClearDisplayedLogs sets it back to zero.
  container->sizeDelta += size;

  ++drawnRows;
  lastRow = row;
  lastRowLog = outside ? _logs.size() : index;
  lastRowRepeats = 1;
}

void Logwell::OnRowClicked(size_t index, uint64_t generation, const std::shared_ptr<LogwellLog>& outside) {
  // A copied entry does not depend on the list, so its row still works after a clear.
  if (outside) {
    ShowStackTrace(*outside);
    return;
  }
  // A row left from before a clear shows nothing.
  if (generation != logsGeneration || index >= _logs.size()) return;
  ShowStackTrace(_logs[index]);
}

void Logwell::ShowInGameNotification(const LogwellLog& log) {
  // With the panel open the new row is already visible, so the strip is left alone.
  if (IsConsoleContentShown()) return;
  if (Object* strip = _notification.Get()) strip->SetActive(true);
  const LogwellResources* resources = _resources.Get();
  if (Image* image = _notificationImage.Get(); image != nullptr && resources != nullptr)
    image->color = resources->GetColorFromLogType(log.LogType());
  if (Text* text = _notificationText.Get(); text != nullptr && text->text != log.Name) text->text = log.Name;
}

void Logwell::ShowStackTrace(const LogwellLog& log) {
  const LogwellResources* resources = _resources.Get();
  if (Image* icon = _stackTraceIcon.Get(); icon != nullptr && resources != nullptr)
    icon->sprite = resources->GetIconSpriteFromLogType(log.LogType());
  if (InputField* field = _stackTraceContentText.Get()) {
    // The text must be set before the height is computed, because PreferredHeight counts the lines
    // of the field. A name of one line with details of two gives three lines.
    field->SetText(log.Name + "\n" + log.Details());
    if (RectTransform* content = _stackTraceContent.Get()) content->sizeDelta.y = PreferredHeight(*field);
  }
  if (Text* name = _stackTraceName.Get()) name->text = log.Name;
  if (Object* panel = _stackTrace.Get()) panel->SetActive(true);
}

void Logwell::HideStackTrace() {
  if (Object* panel = _stackTrace.Get()) panel->SetActive(false);
}

void Logwell::OnStackTraceCopyButton() {
  // Copies what the field holds now, the name line included, rather than reading the entry again.
  if (const InputField* field = _stackTraceContentText.Get()) Clipboard::SetTextOn(GetWorld(), field->GetText());
}

// The lock flips even without an image or resources. Unlocking does not scroll by itself; the next
// message does.
void Logwell::OnScrollLockButton(Image* image) {
  ScrollLocked = !ScrollLocked;
  if (image == nullptr) return;
  if (const LogwellResources* resources = _resources.Get()) {
    const LogwellStyle& style = resources->DefaultStyle;
    image->sprite = ScrollLocked ? style.ScrollLocked : style.ScrollUnlocked;
  }
}

}  // namespace qd
