// The console drawn on its real layout (content/templates/LogwellConsole.json), placed by the
// small scenes of tests/fixtures/console.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/GameTypes.h"
#include "common/Recorder.h"
#include "console/Logwell.h"
#include "console/LogwellResources.h"
#include "platform/EngineTypes.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/LogStream.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace qd::test {
namespace {

constexpr float rowHeight = 56;  // the row template's height

void Write(const std::string& message, LogType type, const std::string& trace = "") {
  LogStream::Instance().Write(message, trace, type);
}

// The game's templates with a fixture scene; one world with its services.
class ConsoleScene {
 public:
  // Order matters: types and asset loaders must be registered before a scene that names them is
  // built, and the builder set before the load is asked for. LoadSceneAdditive is followed by
  // ProcessSceneLoads, so the scene's objects exist when the constructor returns and a test can
  // look them up at once.
  explicit ConsoleScene(const std::string& scene) {
    RegisterTypesOnce();
    RegisterEngineAssetLoaders(assets);
    world.SetSceneBuilder(loader.Builder());
    world.LoadSceneAdditive(scene);
    world.ProcessSceneLoads();
  }

  // Later members refer to earlier ones, so this order must stay: templates take the assets, the
  // loader takes both, the services take the world. Destruction runs the other way, and the world
  // goes before the libraries its objects came from.
  AssetLibrary assets{QD_CONTENT_DIR};
  TemplateLibrary templates{QD_CONTENT_DIR, &assets};
  SceneLoader loader{std::filesystem::path(QD_TEST_FIXTURES) / "console", assets, templates};
  World world;
  Services services{world};
};

class LogwellViewTest : public ::testing::Test {
 protected:
  // Finds the scene's console and replaces the sprites of its style with solid ones owned by the
  // fixture. Tests can then tell icons apart by comparing pointers. The console has already been
  // set up at this point, so the new sprites appear in what is drawn from here on.
  LogwellViewTest() {
    console = scene.world.FindObjectOfType<Logwell>();
    root = &console->GetObject();
    LogwellStyle& style = console->_resources->DefaultStyle;
    style.InfoSprite = info.get();
    style.WarningSprite = warning.get();
    style.ErrorSprite = error.get();
    style.ScrollLocked = locked.get();
    style.ScrollUnlocked = unlocked.get();
  }

  Object* Child(const char* path) const { return root->FindChild(path); }
  template <class T>
  T* At(const char* path) const {
    // Gives null when either the path or the component is not there.
    Object* object = Child(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  std::string Label(const char* path) const { return At<Text>(path)->text; }
  std::vector<std::string> Counters() const {
    return {console->InfoCounter->text, console->WarningCounter->text, console->ErrorCounter->text};
  }

  // The active rows from the top of the list down.
  std::vector<Object*> Rows() const {
    // The container also holds the pool's free rows, which are inactive and left out.
    std::vector<Object*> rows;
    for (Transform* child : console->_logContainer->GetTransform().Children())
      if (child->GetObject().IsActiveSelf()) rows.push_back(&child->GetObject());
    // Rows are placed by position, and y falls from 0 into negative values down the list, so the
    // largest y is the top row. The order of children is not relied on.
    std::sort(rows.begin(), rows.end(), [](Object* a, Object* b) {
      return a->GetComponent<RectTransform>()->anchoredPosition.y >
             b->GetComponent<RectTransform>()->anchoredPosition.y;
    });
    return rows;
  }
  static std::string RowText(Object* row, const char* child = "Content") {
    return row->FindChild(child)->GetComponent<Text>()->text;
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (Object* row : Rows()) names.push_back(RowText(row));
    return names;
  }

  ConsoleScene scene{"Console"};
  Logwell* console = nullptr;
  Object* root = nullptr;
  std::unique_ptr<Sprite> info = Sprite::Solid("info", Color::Blue());
  std::unique_ptr<Sprite> warning = Sprite::Solid("warning", Color::Yellow());
  std::unique_ptr<Sprite> error = Sprite::Solid("error", Color::Red());
  std::unique_ptr<Sprite> locked = Sprite::Solid("locked", Color::Black());
  std::unique_ptr<Sprite> unlocked = Sprite::Solid("unlocked", Color::White());
};

TEST_F(LogwellViewTest, SetupFindsTheLayoutAndStartsClosed) {
  // A table of names lets a failure say which widget the setup did not find.
  const std::vector<std::pair<const char*, bool>> found{
      {"_logContainer", bool(console->_logContainer)},
      {"_consoleContent", bool(console->_consoleContent)},
      {"_mainScrollRect", bool(console->_mainScrollRect)},
      {"InfoCounter", bool(console->InfoCounter)},
      {"WarningCounter", bool(console->WarningCounter)},
      {"ErrorCounter", bool(console->ErrorCounter)},
      {"_stackTrace", bool(console->_stackTrace)},
      {"_stackTraceIcon", bool(console->_stackTraceIcon)},
      {"_stackTraceContent", bool(console->_stackTraceContent)},
      {"_stackTraceContentText", bool(console->_stackTraceContentText)},
      {"_stackTraceName", bool(console->_stackTraceName)},
      {"_notification", bool(console->_notification)},
      {"_notificationText", bool(console->_notificationText)},
      {"_notificationImage", bool(console->_notificationImage)},
      {"_searchField", bool(console->_searchField)},
  };
  for (const auto& [field, set] : found) EXPECT_TRUE(set) << field;
  // Rows must go into the very object the scroll rect moves, or scrolling would leave them in
  // place.
  EXPECT_EQ(console->_logContainer.Get(), console->_mainScrollRect->content.Get());
  EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_TRUE(console->_toggleButton->GetObject().IsActiveInHierarchy());
  EXPECT_FALSE(console->IsConsoleContentShown());
  EXPECT_FALSE(console->_notification->IsActiveSelf());
  EXPECT_FALSE(console->_stackTrace->IsActiveSelf());

  // The whole pool is made up front, every row free.
  ASSERT_NE(console->LogsPool(), nullptr);
  EXPECT_EQ(console->LogsPool()->Capacity, 301);
  EXPECT_TRUE(console->LogsPool()->Growable());
  // ChildCount includes inactive children, while Rows does not, so together they show 301 rows
  // made and none in use.
  EXPECT_EQ(console->_logContainer->GetTransform().ChildCount(), 301);
  EXPECT_TRUE(Rows().empty());

  // The style's defaults.
  const LogwellStyle defaults;
  // Taken from a fresh style, not from the scene's, whose sprites the fixture has replaced.
  EXPECT_EQ(defaults.FirstColor, (Color{1, 1, 1, 1}));
  EXPECT_EQ(defaults.SecondColor, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(defaults.WarningColor, (Color{255 / 255.0f, 193 / 255.0f, 22 / 255.0f, 125 / 255.0f}));
  EXPECT_EQ(defaults.ErrorColor, (Color{234 / 255.0f, 67 / 255.0f, 53 / 255.0f, 125 / 255.0f}));
  EXPECT_EQ(defaults.LogColor, (Color{10 / 255.0f, 170 / 255.0f, 240 / 255.0f, 125 / 255.0f}));
}

TEST(LogwellEventSystem, MadeOnlyWhenTheScenesHaveNone) {
  // The flag tells whether the console has to make the event system itself. The second scene
  // brings its own, and in both cases exactly one exists in the end.
  const std::vector<std::pair<const char*, bool>> cases{{"Console", true}, {"ConsoleWithEvents", false}};
  for (const auto& [sceneName, made] : cases) {
    SCOPED_TRACE(sceneName);
    ConsoleScene scene(sceneName);
    Object* madeObject = scene.world.FindObject(Logwell::_defaultEventSystemName);
    EXPECT_EQ(madeObject != nullptr, made);
    if (madeObject != nullptr) {
      EXPECT_NE(madeObject->GetComponent<EventSystem>(), nullptr);
    }
    EXPECT_EQ(scene.world.FindObjectsOfType<EventSystem>().size(), 1u);
  }
}

TEST_F(LogwellViewTest, ClosedItNotifiesAndOpeningShowsTheRows) {
  struct Case {
    LogType type;
    Color tint;
  };
  const LogwellStyle& style = console->_resources->DefaultStyle;
  const std::vector<Case> cases{{LogType::Log, style.LogColor},
                                {LogType::Warning, style.WarningColor},
                                {LogType::Error, style.ErrorColor},
                                {LogType::Exception, style.ErrorColor},
                                {LogType::Assert, style.ErrorColor}};
  // The console is closed here, so each message replaces the text and tint of the one notification
  // strip. Assert and Exception use the error tint.
  for (const Case& c : cases) {
    const std::string name = std::string("message ") + LogTypeName(c.type);
    Write(name, c.type);
    EXPECT_TRUE(console->_notification->IsActiveSelf());
    EXPECT_EQ(console->_notificationText->text, name);
    EXPECT_EQ(console->_notificationImage->color, c.tint) << name;
  }
  EXPECT_TRUE(Rows().empty()) << "nothing is drawn while closed";
  EXPECT_EQ(Counters(), (std::vector<std::string>{"1", "1", "3"}));

  console->_toggleButton->Press();
  EXPECT_TRUE(console->IsConsoleContentShown());
  EXPECT_FALSE(console->_notification->IsActiveSelf());
  EXPECT_FALSE(console->_toggleButton->GetObject().IsActiveSelf());
  EXPECT_EQ(Rows().size(), cases.size());

  Write("while open", LogType::Warning);
  EXPECT_FALSE(console->_notification->IsActiveSelf()) << "no notification while open";
  EXPECT_EQ(Rows().size(), cases.size() + 1);

  At<Button>("Canvas/Console/TopBar/FirstTopBar/CloseButton")->Press();
  EXPECT_FALSE(console->IsConsoleContentShown());
  EXPECT_TRUE(console->_toggleButton->GetObject().IsActiveSelf());
  // The strip opens the panel too.
  Write("again", LogType::Log);
  console->_notification->GetComponent<Button>()->Press();
  EXPECT_TRUE(console->IsConsoleContentShown());
}

TEST_F(LogwellViewTest, RowsStackDownwardsInAlternatingColours) {
  // 30 frames of 1/60 s bring the world to half a second, which is where the 0.50s in the Time
  // labels comes from.
  Step(scene.world, 30);
  console->ShowConsoleContent();
  Write("first", LogType::Log, "\nA.Update ()\n");
  Write("second", LogType::Warning, "B.Update ()");
  Write("third", LogType::Error);
  const std::vector<Object*> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  const LogwellStyle& style = console->_resources->DefaultStyle;
  const Sprite* icons[] = {info.get(), warning.get(), error.get()};
  // The first trace loses its outer newlines; an entry without a trace leaves the label empty.
  const char* casters[] = {"A.Update ()", "B.Update ()", ""};
  for (size_t n = 0; n < rows.size(); ++n) {
    SCOPED_TRACE(n);
    const RectTransform* rect = rows[n]->GetComponent<RectTransform>();
    // Positions are those of row centres: with height 56, rows 0, 1 and 2 sit at -28, -84 and
    // -140.
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, -rowHeight * (static_cast<float>(n) + 0.5f)}));
    EXPECT_EQ(rows[n]->GetComponent<Image>()->color, n % 2 == 0 ? style.FirstColor : style.SecondColor);
    EXPECT_EQ(rows[n]->FindChild("Icon")->GetComponent<Image>()->sprite.Get(), icons[n]);
    EXPECT_EQ(RowText(rows[n], "Caster"), casters[n]);
    EXPECT_EQ(RowText(rows[n], "Time"), "0.50s / 0.50s");
  }
  EXPECT_EQ(console->_logContainer->sizeDelta, (Vector2{0, 3 * rowHeight}));
}

TEST_F(LogwellViewTest, AFilteredKindIsCountedButLeavesNoGapInTheRows) {
  console->ShowConsoleContent();
  Image* warningButton = At<Image>("Canvas/Console/TopBar/FirstTopBar/ToggleWarningButton");
  Write("a", LogType::Log);
  Write("w", LogType::Warning);
  Write("e", LogType::Error);
  // Pressing the button hides the kind and greys the button; a second press below undoes both.
  At<Button>("Canvas/Console/TopBar/FirstTopBar/ToggleWarningButton")->Press();
  EXPECT_EQ(warningButton->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"a", "e"}));

  Write("w2", LogType::Warning);  // counted, not drawn
  Write("b", LogType::Log);       // row 2, not 3
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"a", "e", "b"}));
  // Info a and b, Warning w and w2, Error e: hiding a kind does not stop its counter.
  EXPECT_EQ(Counters(), (std::vector<std::string>{"2", "2", "1"}));
  const LogwellStyle& style = console->_resources->DefaultStyle;
  // b is the third shown row, n = 2, so its centre is at -140 and its colour is the even one.
  EXPECT_EQ(Rows()[2]->GetComponent<RectTransform>()->anchoredPosition.y, -2.5f * rowHeight);
  EXPECT_EQ(Rows()[2]->GetComponent<Image>()->color, style.FirstColor);

  // Shown again: a redraw numbers every shown entry from 0, so the colours still alternate.
  At<Button>("Canvas/Console/TopBar/FirstTopBar/ToggleWarningButton")->Press();
  EXPECT_EQ(warningButton->color, Color::White());
  // w2 was not drawn before, yet takes its place by order of arrival, between e and b.
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"a", "w", "e", "w2", "b"}));
  const std::vector<Object*> rows = Rows();
  for (size_t n = 0; n < rows.size(); ++n)
    EXPECT_EQ(rows[n]->GetComponent<Image>()->color, n % 2 == 0 ? style.FirstColor : style.SecondColor) << n;
  EXPECT_EQ(console->_logContainer->sizeDelta.y, 5 * rowHeight);
}

TEST_F(LogwellViewTest, TappingARowShowsWhatItDisplaysNowAndCopiesIt) {
  console->ShowConsoleContent();
  Write("hello", LogType::Log, "A.Update ()\n");
  Write("Level Failed", LogType::Error, "\nQFGameController.GameOver ()\nWorld.Frame ()\n");
  // Keeps the row object itself, to prove later that the redraw gives the same object to another
  // entry.
  Object* top = Rows().front();
  console->ChangeFilter(LogwellLogType::Info);  // the top row now shows the error
  ASSERT_EQ(Rows().front(), top) << "the pool hands out the same first row";
  // The press must use what the row shows now. A row that remembered its first entry would open
  // hello instead.
  top->GetComponent<Button>()->Press();

  // The name, one newline, then the trace exactly as written; the blank line comes from the
  // trace's own leading newline.
  const std::string expected = "Level Failed\n\nQFGameController.GameOver ()\nWorld.Frame ()\n";
  EXPECT_TRUE(console->_stackTrace->IsActiveSelf());
  EXPECT_EQ(console->_stackTraceName->text, "Level Failed");
  EXPECT_EQ(console->_stackTraceContentText->GetText(), expected);
  EXPECT_EQ(console->_stackTraceIcon->sprite.Get(), error.get());
  const float lineHeight = static_cast<float>(console->_stackTraceContentText->textComponent->fontSize);
  // Four newlines make five lines, counting the empty one after the last, so the content is made 5
  // font sizes high.
  EXPECT_EQ(console->_stackTraceContent->sizeDelta.y, 5 * lineHeight);

  At<Button>("Canvas/Console/StackTrace/TopBar/CopyButton")->Press();
  EXPECT_EQ(scene.services.SystemClipboard().GetText(), expected);
  At<Button>("Canvas/Console/StackTrace/TopBar/CloseButton")->Press();
  EXPECT_FALSE(console->_stackTrace->IsActiveSelf());
}

TEST_F(LogwellViewTest, CounterLabelsCapAt99) {
  // Pairs of entries to add and the label then expected. The totals are 1, 99, 100 and 500, so the
  // cap is met exactly at 100 and holds well beyond it.
  const std::vector<std::pair<int, std::string>> steps{{1, "1"}, {98, "99"}, {1, "99+"}, {400, "99+"}};
  for (const auto& [more, label] : steps) {
    for (int i = 0; i < more; ++i) Write("F3", LogType::Error);
    EXPECT_EQ(console->ErrorCounter->text, label);
    EXPECT_EQ(console->InfoCounter->text, "0");
  }
}

TEST_F(LogwellViewTest, ClearEmptiesListAndCountersKeepsFilterAndRows) {
  console->ShowConsoleContent();
  // Hiding errors first shows that the clear leaves the filter alone: 7 without Error's 4 is 3.
  console->ChangeFilter(LogwellLogType::Error);
  for (const LogType type : {LogType::Log, LogType::Warning, LogType::Error}) Write("x", type);
  At<Button>("Canvas/Console/TopBar/FirstTopBar/ClearButton")->Press();
  EXPECT_TRUE(console->Logs().empty());
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(console->_logContainer->sizeDelta, (Vector2{0, 0}));
  EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_EQ(console->Filter(), 3);
  EXPECT_EQ(console->_logContainer->GetTransform().ChildCount(), 301) << "rows are kept for reuse";
  Write("after", LogType::Log);
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"after"}));
  // The next entry starts at row 0 again, centre -28, and not below the cleared rows.
  EXPECT_EQ(Rows()[0]->GetComponent<RectTransform>()->anchoredPosition.y, -0.5f * rowHeight);
}

TEST_F(LogwellViewTest, ScrollLockKeepsThePlaceAndSwapsTheSprite) {
  console->ShowConsoleContent();
  for (int i = 0; i < 40; ++i) Write("line " + std::to_string(i), LogType::Log);  // taller than the list
  ScrollRect* list = console->_mainScrollRect.Get();
  // Vertical position 0 is the bottom of the list and 1 the top.
  EXPECT_FLOAT_EQ(list->GetVerticalNormalizedPosition(), 0) << "follows the newest entry";
  Image* lockImage = At<Image>("Canvas/Console/TopBar/SecondTopBar/ScrollLockButton");
  At<Button>("Canvas/Console/TopBar/SecondTopBar/ScrollLockButton")->Press();
  EXPECT_TRUE(console->ScrollLocked);
  EXPECT_EQ(lockImage->sprite.Get(), locked.get());

  // Moves to the top, the farthest place from the newest entry, so that any scroll by the next
  // write would show.
  list->SetVerticalNormalizedPosition(1);
  Write("while locked", LogType::Log);
  EXPECT_FLOAT_EQ(list->GetVerticalNormalizedPosition(), 1);

  At<Button>("Canvas/Console/TopBar/SecondTopBar/ScrollLockButton")->Press();
  EXPECT_FALSE(console->ScrollLocked);
  EXPECT_EQ(lockImage->sprite.Get(), unlocked.get());
  // Unlocking is followed by a new entry, as it is an arriving entry that brings the list to its
  // end.
  Write("unlocked", LogType::Log);
  EXPECT_FLOAT_EQ(list->GetVerticalNormalizedPosition(), 0);
}

TEST_F(LogwellViewTest, NothingIsCapturedWhileTheConsoleIsOff) {
  root->SetActive(false);
  Write("unseen", LogType::Error);
  root->SetActive(true);
  EXPECT_TRUE(console->Logs().empty());
  EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_FALSE(console->_notification->IsActiveSelf());
}

TEST_F(LogwellViewTest, ThePoolGrowsPast301RowsAndRedrawsReuseThem) {
  console->ShowConsoleContent();
  // Refs become empty when their object is destroyed, so they prove at the end that the first 301
  // rows lived through it all.
  std::vector<Ref<Object>> made;
  for (Transform* child : console->_logContainer->GetTransform().Children()) made.emplace_back(&child->GetObject());
  for (int i = 0; i < 301; ++i) Write("row " + std::to_string(i), LogType::Log);
  EXPECT_EQ(console->_logContainer->GetTransform().ChildCount(), 301) << "the pool's own rows suffice";
  // The 302nd entry finds no free row, and the growable pool adds one.
  Write("row 301", LogType::Log);
  EXPECT_EQ(console->_logContainer->GetTransform().ChildCount(), 302);

  // Three ways to make the console draw its list afresh. None of them hides an entry: there are no
  // warnings, and the search text is in all 302 messages. So the list must end with 302 rows each
  // time, taken from those already made.
  const std::vector<std::function<void()>> redraws{
      [&] { console->ChangeFilter(LogwellLogType::Warning); },
      [&] { console->HideConsoleContent(), console->ShowConsoleContent(); },
      [&] { console->SetSearchText("row"); },
  };
  for (const auto& redraw : redraws) {
    redraw();
    // A row destroyed by the redraw might last until the frame ends, so the counts are taken after
    // a frame.
    Step(scene.world);
    EXPECT_EQ(console->_logContainer->GetTransform().ChildCount(), 302);
    EXPECT_EQ(Rows().size(), 302u);
  }
  for (const Ref<Object>& row : made) EXPECT_TRUE(row) << "no row is destroyed";
  EXPECT_EQ(RowText(Rows().back()), "row 301");
}

TEST_F(LogwellViewTest, SearchAndKindFilterNarrowTogether) {
  struct Case {
    const char* search;
    std::vector<LogwellLogType> hidden;
    std::vector<std::string> rows;
  };
  // The search ignores case, so both player and PLAYER find Player XP: 5. An entry needs to pass
  // both tests: with warnings hidden, player lost drops out although its text matches.
  const std::vector<Case> cases{
      {"", {}, {"Player XP: 5", "player lost", "Level Failed", "Coins: 3"}},
      {"player", {}, {"Player XP: 5", "player lost"}},
      {"PLAYER", {LogwellLogType::Warning}, {"Player XP: 5"}},
      {"", {LogwellLogType::Info}, {"player lost", "Level Failed"}},
      {"GameOver", {}, {"Level Failed"}},  // found in the stack trace
      {"zzz", {}, {}},
  };
  console->ShowConsoleContent();
  Write("Player XP: 5", LogType::Log);
  Write("player lost", LogType::Warning);
  Write("Level Failed", LogType::Error, "QFGameController.GameOver ()");
  Write("Coins: 3", LogType::Log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    for (LogwellLogType type : c.hidden) console->ChangeFilter(type);
    console->_searchField->SetText(c.search);  // as typing would
    EXPECT_EQ(console->SearchText(), c.search);
    EXPECT_EQ(RowNames(), c.rows);
    // ChangeFilter is a toggle, so calling it again puts all kinds back for the next case.
    for (LogwellLogType type : c.hidden) console->ChangeFilter(type);
  }

  // A new entry is tested alone: a match joins as the next row, anything else is only counted.
  console->_searchField->SetText("xp");
  Write("Player XP: 9", LogType::Log);
  Write("Coins: 4", LogType::Log);
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Player XP: 5", "Player XP: 9"}));
  EXPECT_EQ(Rows()[1]->GetComponent<RectTransform>()->anchoredPosition.y, -1.5f * rowHeight);
  // Four Info entries in all: the two from the start and the two just written, matching or not.
  EXPECT_EQ(console->InfoCounter->text, "4");
}

TEST_F(LogwellViewTest, CollapseFoldsIdenticalNeighboursIntoOneRow) {
  struct Message {
    const char* name;
    LogType type;
    const char* trace;
  };
  struct Case {
    const char* label;
    std::vector<Message> messages;
    std::vector<std::string> rows;    // Content of each row
    std::vector<std::string> counts;  // its Count label
  };
  // Entries fold when name, kind and trace all agree and they stand next to each other among the
  // shown entries. So a, a, a, b gives two rows counted 3 and blank, while a, b, a stays three
  // rows. In the last case the hidden warning does not part the two a entries, which fold into one
  // row counted 2.
  const std::vector<Case> cases{
      {"a run folds",
       {{"a", LogType::Log, ""}, {"a", LogType::Log, ""}, {"a", LogType::Log, ""}, {"b", LogType::Log, ""}},
       {"a", "b"},
       {"3", ""}},
      {"only neighbours",
       {{"a", LogType::Log, ""}, {"b", LogType::Log, ""}, {"a", LogType::Log, ""}},
       {"a", "b", "a"},
       {"", "", ""}},
      {"another kind differs", {{"a", LogType::Log, ""}, {"a", LogType::Error, ""}}, {"a", "a"}, {"", ""}},
      {"another trace differs", {{"a", LogType::Log, "X ()"}, {"a", LogType::Log, "Y ()"}}, {"a", "a"}, {"", ""}},
      {"a hidden kind between",
       {{"a", LogType::Log, ""}, {"w", LogType::Warning, ""}, {"a", LogType::Log, ""}},
       {"a"},
       {"2"}},
  };
  console->ShowConsoleContent();
  console->ChangeFilter(LogwellLogType::Warning);
  At<Button>("Canvas/Console/TopBar/SecondTopBar/CollapseButton")->Press();
  ASSERT_TRUE(console->IsCollapsed());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clearing starts the next case from no rows and leaves the filter and the folding on.
    console->OnClickClearButton();
    for (const Message& m : c.messages) Write(m.name, m.type, m.trace);
    // Arriving one by one and redrawn at once give the same rows.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "as they came" : "redrawn");
      EXPECT_EQ(RowNames(), c.rows);
      std::vector<std::string> counts;
      for (Object* row : Rows()) counts.push_back(RowText(row, "Count"));
      EXPECT_EQ(counts, c.counts);
      // Draws the list from the stored entries, so the second pass checks the full redraw against
      // the same rows that drawing one by one gave.
      console->RedrawConsoleLogs();
    }
    EXPECT_EQ(console->_logContainer->sizeDelta.y, rowHeight * static_cast<float>(c.rows.size()));
  }

  At<Button>("Canvas/Console/TopBar/SecondTopBar/CollapseButton")->Press();
  EXPECT_FALSE(console->IsCollapsed());
  // The last case's entries are still there: a, w, a, of which w is hidden.
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"a", "a"})) << "unfolded, hidden kinds stay hidden";
}

// A console that cannot find its style or a widget stops its setup with one exception entry,
// and its model still counts.
TEST(LogwellSetup, MissingStyleOrWidgetEndsTheSetupWithOneReport) {
  struct Case {
    const char* renamed;  // a child path to break; null removes the style instead
    std::string message;
  };
  const std::vector<Case> cases{
      {nullptr, "LogwellResources is null!"},
      {"Canvas/Console/MainContent", "Canvas/Console/MainContent"},
      {"Canvas/Console/TopBar/FirstTopBar/ToggleErrorButton/Counter",
       "Canvas/Console/TopBar/FirstTopBar/ToggleErrorButton/Counter"},
      {"Canvas/Console/StackTrace/ScrollRect/Viewport/Content/TextField",
       "Canvas/Console/StackTrace/ScrollRect/Viewport/Content/TextField"},
      {"Canvas/Notification/NotificationImage/NotificationText",
       "Canvas/Notification/NotificationImage/NotificationText"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // This scene has an event system of its own, which the Instantiate call below is given as its
    // component.
    ConsoleScene scene("ConsoleWithEvents");
    std::string problem;
    const Template* layout = scene.templates.Load("LogwellConsole", problem);
    ASSERT_NE(layout, nullptr) << problem;
    Object* holder = scene.world.CreateObject("Holder");
    holder->SetActive(false);  // so the copy wakes only once broken
    Object* copy = Instantiate(*layout, *scene.world.FindObjectOfType<EventSystem>(), {}, Quaternion::Identity(),
                               &holder->GetTransform());
    ASSERT_NE(copy, nullptr);
    Logwell* console = copy->GetComponent<Logwell>();
    // Breaks one thing per case, after the copy is made and before it wakes. Renaming a child
    // makes the path lookup fail at that step, as the path is built from names.
    if (c.renamed == nullptr)
      console->_resources = nullptr;
    else
      copy->FindChild(c.renamed)->name = "Moved";

    // Capture starts just before the wake, so entries from building the scene stay out of the
    // count.
    LogCapture log;
    holder->SetActive(true);
    // Setup stops at the first failure. Going on could add a report for each later step that needs
    // the same object.
    ASSERT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_NE(log.entries[0].message.find(c.message), std::string::npos) << log.entries[0].message;
    EXPECT_NE(log.entries[0].message.find("NullReferenceError"), std::string::npos);
    EXPECT_EQ(console->LogsPool(), nullptr);
    if (c.renamed == nullptr) {
      EXPECT_FALSE(console->InfoCounter) << "stopped before the lookups";
    }

    // The message still reaches the console through the log stream, so a failed setup must not end
    // the subscription or make drawing fail.
    Write("still counted", LogType::Warning);
    EXPECT_EQ(console->Count(LogwellLogType::Warning), 1u);
  }
}

// A row template that cannot be built says so once; the console then lists nothing but keeps
// counting, instead of logging a failure for every row it tries.
TEST(LogwellSetup, ABrokenRowTemplateIsReportedOnce) {
  ConsoleScene scene("ConsoleWithEvents");
  std::string problem;
  const Template* layout = scene.templates.Load("LogwellConsole", problem);
  ASSERT_NE(layout, nullptr) << problem;
  // The template can be held as data but names a component type that is not registered, so
  // building a copy fails.
  Template brokenRow("BrokenRow", "templates/BrokenRow.json",
                     nlohmann::json{{"name", "Row"}, {"components", {{{"type", "NoSuchWidget"}}}}}, scene.templates);
  Object* holder = scene.world.CreateObject("Holder");
  holder->SetActive(false);
  Object* copy = Instantiate(*layout, *scene.world.FindObjectOfType<EventSystem>(), {}, Quaternion::Identity(),
                             &holder->GetTransform());
  ASSERT_NE(copy, nullptr);
  Logwell* console = copy->GetComponent<Logwell>();
  // Replaced while the copy is still asleep, because the pool is made from this template when the
  // object wakes.
  console->_logTemplate = &brokenRow;

  LogCapture log;
  holder->SetActive(true);
  // A pool that went on after the first failed copy would log up to 301 errors here.
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  EXPECT_EQ(console->LogsPool(), nullptr);
  // Opening and writing both try to draw; with no pool they must draw nothing and add no error.
  console->ShowConsoleContent();
  Write("after", LogType::Log);
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  EXPECT_EQ(console->Count(LogwellLogType::Info), 1u);
  EXPECT_EQ(console->DrawnRowCount(), 0u);
}

}  // namespace
}  // namespace qd::test
