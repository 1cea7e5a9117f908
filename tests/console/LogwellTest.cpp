/*
 * Tests the console's model apart from its widgets: entries, counters, filter, row numbering and
 * the subscription to the log stream. Messages go into the process-wide stream through Write, the
 * console under test picks them up while it is enabled, and the probe's overrides note what it was
 * asked to draw, notify or scroll. Since the stream is shared, the fixture notes the number of
 * handlers before its console exists, and later checks are relative to that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/Recorder.h"
#include "console/Logwell.h"
#include "console/LogwellLog.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/LogStream.h"

namespace qd::test {
namespace {

// Stands in for the console view: records what the model asks it to draw.
class ViewProbe : public Logwell {
 public:
  bool contentShown = true;
  // Grows only: a redraw raises its own count and leaves these rows, so later checks look at the
  // last one.
  std::vector<std::pair<std::string, unsigned>> rows;  // entry name, row index
  int redraws = 0;
  int scrolls = 0;
  std::vector<std::string> notifications;

  void Awake() override {}  // no widgets to find
  void DrawConsoleLog(const LogwellLog& log, unsigned counter) override { rows.emplace_back(log.Name, counter); }
  void RedrawConsoleLogs() override { ++redraws; }
  void ShowInGameNotification(const LogwellLog& log) override { notifications.push_back(log.Name); }
  void ScrollToEnd() override { ++scrolls; }
  bool IsConsoleContentShown() const override { return contentShown; }
};

void Write(const std::string& message, LogType type, const std::string& trace = "") {
  LogStream::Instance().Write(message, trace, type);
}

TEST(LogwellLog, MapsEveryEngineKindToOneConsoleKind) {
  // 42 is no named kind; a value the mapping does not know counts as an error.
  const std::vector<std::pair<LogType, LogwellLogType>> cases{
      {LogType::Log, LogwellLogType::Info},        {LogType::Warning, LogwellLogType::Warning},
      {LogType::Error, LogwellLogType::Error},     {LogType::Assert, LogwellLogType::Error},
      {LogType::Exception, LogwellLogType::Error}, {static_cast<LogType>(42), LogwellLogType::Error},
  };
  for (const auto& [engine, expected] : cases) {
    SCOPED_TRACE(LogTypeName(engine));
    EXPECT_EQ(LogwellLog(engine, "m", "").LogType(), expected);
  }
}

TEST(LogwellLog, CasterDropsNewlinesAtBothEndsOnly) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"\n\nKRPlayer.Update\nWorld.Frame\n", "KRPlayer.Update\nWorld.Frame"},
      {"KRPlayer.Update", "KRPlayer.Update"},
      {"  indented \n", "  indented "},
      {"\n\n", ""},
      {"", ""},
  };
  for (const auto& [details, caster] : cases) {
    SCOPED_TRACE(details);
    const LogwellLog log(LogType::Log, "Player XP: 5", details);
    EXPECT_EQ(log.Caster(), caster);
    // The trace itself keeps its newlines; Caster alone is trimmed.
    EXPECT_EQ(log.Details(), details);
    EXPECT_EQ(log.Name, "Player XP: 5");
    // Caster is a view into the entry's own trace, so a copy shows its own.
    const LogwellLog copy = log;
    EXPECT_EQ(copy.Caster(), caster);
  }
}

TEST(LogwellCounters, TextShowsDigitsUpTo99ThenCapped) {
  // The last value is the largest a uint32_t holds.
  const std::vector<std::pair<uint32_t, std::string>> cases{
      {0, "0"}, {7, "7"}, {99, "99"}, {100, "99+"}, {4294967295u, "99+"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(Logwell::GetCounterText(value), text) << value;
}

struct LogwellTest : ::testing::Test {
  World world;
  // Read before the object below adds its console, as members are initialised in the order they
  // are declared.
  size_t handlersBefore = LogStream::Instance().HandlerCount();
  Object* object = world.CreateObject("Logwell");
  ViewProbe* console = object->AddComponent<ViewProbe>();
};

TEST_F(LogwellTest, CountsEachKindFromTheStream) {
  const std::vector<std::pair<LogType, int>> writes{
      {LogType::Log, 3}, {LogType::Warning, 2}, {LogType::Error, 1}, {LogType::Assert, 1}, {LogType::Exception, 1}};
  for (const auto& [type, times] : writes)
    for (int i = 0; i < times; ++i) Write(LogTypeName(type), type);
  EXPECT_EQ(console->Count(LogwellLogType::Info), 3u);
  EXPECT_EQ(console->Count(LogwellLogType::Warning), 2u);
  // Error, Assert and Exception share one counter: 1 + 1 + 1.
  EXPECT_EQ(console->Count(LogwellLogType::Error), 3u);
  ASSERT_EQ(console->Logs().size(), 8u);
  EXPECT_EQ(console->Logs().back().Name, "Exception");
  // The probe says its content is shown, yet all 8 entries notify: the model passes each one on
  // and leaves it to the override to decide.
  EXPECT_EQ(console->notifications.size(), 8u);
}

TEST_F(LogwellTest, CounterReads99ThenCapsAtTheHundredthEntry) {
  for (int i = 0; i < 99; ++i) Write("F2", LogType::Warning);
  EXPECT_EQ(Logwell::GetCounterText(console->Count(LogwellLogType::Warning)), "99");
  Write("F2", LogType::Warning);
  EXPECT_EQ(Logwell::GetCounterText(console->Count(LogwellLogType::Warning)), "99+");
  EXPECT_EQ(Logwell::GetCounterText(console->Count(LogwellLogType::Info)), "0");
}

TEST_F(LogwellTest, ChangeFilterTogglesKindsAndRedrawsEachTime) {
  struct Toggle {
    LogwellLogType type;
    bool shownAfter;
    int32_t filterAfter;
  };
  const auto both = static_cast<LogwellLogType>(3);  // Info | Warning
  // Info, Warning and Error are the bits 1, 2 and 4, and all are on at the start, 7. A mask that
  // is only partly shown is switched on as a whole: from 2 (Warning), toggling 3 gives 3, where a
  // plain exclusive-or would give 1. Toggling it again, now fully shown, gives 0.
  const std::vector<Toggle> steps{
      {LogwellLogType::Warning, false, 5},
      {LogwellLogType::Warning, true, 7},
      {LogwellLogType::Error, false, 3},
      {LogwellLogType::Info, false, 2},
      {both, true, 3},
      {both, false, 0},
      {LogwellLogType::Error, true, 4},
  };
  int redraws = 0;
  for (const Toggle& step : steps) {
    EXPECT_EQ(console->ChangeFilter(step.type), step.shownAfter);
    EXPECT_EQ(console->Filter(), step.filterAfter);
    EXPECT_EQ(console->redraws, ++redraws);
  }
}

TEST_F(LogwellTest, RowIndexCountsOnlyShownKinds) {
  console->ChangeFilter(LogwellLogType::Warning);
  Write("a", LogType::Log);
  Write("w", LogType::Warning);
  Write("e", LogType::Exception);
  Write("b", LogType::Log);
  const std::vector<std::pair<std::string, unsigned>> drawn{{"a", 0}, {"e", 1}, {"b", 2}};
  // The hidden warning takes no number, so the exception after it gets 1, not 2.
  EXPECT_EQ(console->rows, drawn);
  EXPECT_EQ(console->Logs().size(), 4u) << "filtered entries are kept";
  EXPECT_EQ(console->Count(LogwellLogType::Warning), 1u);

  console->contentShown = false;  // closed: counted, not drawn
  Write("c", LogType::Log);
  EXPECT_EQ(console->rows.size(), 3u);

  console->contentShown = true;
  console->ChangeFilter(LogwellLogType::Warning);  // shown again: the earlier warning counts
  Write("w2", LogType::Warning);
  // Five shown entries come before w2: a, w, e, b and c. The number follows the kept entries, not
  // the rows drawn, so c counts though it was written while closed.
  EXPECT_EQ(console->rows.back(), (std::pair<std::string, unsigned>{"w2", 5}));
}

TEST_F(LogwellTest, ScrollsToTheEndUnlessLocked) {
  Write("x", LogType::Log);
  EXPECT_EQ(console->scrolls, 1);
  console->ScrollLocked = true;
  Write("y", LogType::Error);
  EXPECT_EQ(console->scrolls, 1);
}

TEST_F(LogwellTest, ClearEmptiesListAndCountersButKeepsTheFilter) {
  console->ChangeFilter(LogwellLogType::Error);
  Write("a", LogType::Log);
  Write("e", LogType::Error);
  console->ClearLogs();
  EXPECT_TRUE(console->Logs().empty());
  for (LogwellLogType type : {LogwellLogType::Info, LogwellLogType::Warning, LogwellLogType::Error})
    EXPECT_EQ(Logwell::GetCounterText(console->Count(type)), "0");
  // 7 without the Error bit, 4.
  EXPECT_EQ(console->Filter(), 3);
  Write("b", LogType::Log);
  EXPECT_EQ(console->rows.back(), (std::pair<std::string, unsigned>{"b", 0}));
}

// Disabling the component or deactivating its object stops capture; coming back captures
// each message once.
TEST_F(LogwellTest, CapturesOnlyWhileEnabledAndActive) {
  // Both switches are tried on the same console, so the captured total runs on from one to the
  // other.
  const std::vector<std::pair<const char*, std::function<void(bool)>>> switches{
      {"component", [this](bool on) { console->SetEnabled(on); }},
      {"object", [this](bool on) { object->SetActive(on); }},
  };
  size_t captured = 0;
  for (const auto& [what, turn] : switches) {
    SCOPED_TRACE(what);
    turn(false);
    EXPECT_FALSE(console->IsSubscribed());
    EXPECT_EQ(LogStream::Instance().HandlerCount(), handlersBefore);
    Write("while off", LogType::Error);
    EXPECT_EQ(console->Logs().size(), captured);
    turn(true);
    // Turning on twice must not subscribe twice, or the next message would be stored two times.
    turn(true);
    Write("while on", LogType::Error);
    EXPECT_EQ(console->Logs().size(), ++captured);
    EXPECT_EQ(LogStream::Instance().HandlerCount(), handlersBefore + 1);
  }
  EXPECT_EQ(console->Count(LogwellLogType::Error), 2u);
}

TEST_F(LogwellTest, DestructionEndsTheSubscription) {
  EXPECT_EQ(LogStream::Instance().HandlerCount(), handlersBefore + 1);
  world.Destroy(object);
  // The handler count is checked after a frame has run, since destruction may wait until then.
  Step(world);
  EXPECT_EQ(LogStream::Instance().HandlerCount(), handlersBefore);
  Write("after", LogType::Log);  // reaches no dangling handler
}

}  // namespace
}  // namespace qd::test
