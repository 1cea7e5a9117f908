/*
 * Checks the in-memory clipboard first and then a replacement backend installed through Services.
 * Setting a text stores it, records it in a bounded history and tells the listeners; an exception
 * from a listener or from the backend is logged instead of reaching the caller. The backend
 * overrides only the storing and loading steps, so the recording around them is still the base
 * class's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Services.h"

namespace qd {
namespace {

TEST(ClipboardTest, HoldsTheLastTextAndRecordsEveryOne) {
  Clipboard clipboard;
  EXPECT_EQ(clipboard.GetText(), "");
  test::LogCapture log;
  std::vector<std::string> heard;
  const int removed = clipboard.AddListener([&](const std::string&) { heard.push_back("removed"); });
  clipboard.AddListener([](const std::string&) { throw std::runtime_error("listener gone"); });
  clipboard.AddListener([&](const std::string& text) { heard.push_back(text); });
  clipboard.RemoveListener(removed);

  // The empty text counts as a real request: it is recorded and heard like the others, and each of
  // the three calls logs one exception from the throwing listener.
  const std::vector<std::string> texts{"NullReferenceException\n  at QFEnemy.Update", "", "\xc3\xa9t\xc3\xa9"};
  for (const std::string& text : texts) {
    clipboard.SetText(text);
    EXPECT_EQ(clipboard.GetText(), text);
  }
  EXPECT_EQ(std::vector<std::string>(clipboard.Requests().begin(), clipboard.Requests().end()), texts);
  EXPECT_EQ(heard, texts);
  EXPECT_EQ(log.Count(LogType::Exception), texts.size());

  // Three texts are already recorded, so these calls go past the limit and the oldest entries have
  // to be dropped.
  for (size_t i = 0; i < Clipboard::historyLimit; ++i) clipboard.SetText("x");
  EXPECT_EQ(clipboard.Requests().size(), Clipboard::historyLimit);
}

// A backend in the making, whose system clipboard may fail.
class FailingClipboard : public Clipboard {
 public:
  bool fail = true;

 protected:
  void Store(const std::string& text) override {
    if (fail) throw std::runtime_error("no display");
    Clipboard::Store(text);
  }
  std::string Load() const override {
    if (fail) throw std::runtime_error("no display");
    return Clipboard::Load();
  }
};

TEST(ClipboardTest, ABackendOnAWorldIsUsedAndItsFailuresAreReported) {
  World world;
  Clipboard::SetTextOn(world, "ignored");  // nothing bound: nothing happens
  Services services(world);
  auto backend = std::make_unique<FailingClipboard>();
  // Kept because the unique_ptr is moved away below; the test still needs the object to switch its
  // failures off.
  FailingClipboard* installed = backend.get();
  services.UseClipboard(std::move(backend));
  ASSERT_EQ(&services.SystemClipboard(), installed);

  test::LogCapture log;
  Clipboard::SetTextOn(world, "stack trace");
  EXPECT_EQ(services.SystemClipboard().GetText(), "");
  // One exception comes from Store during SetTextOn, the other from Load during GetText, which
  // falls back to an empty string.
  EXPECT_EQ(log.Count(LogType::Exception), 2u);
  // A text counts as requested even though storing it failed.
  EXPECT_EQ(installed->Requests().size(), 1u);

  installed->fail = false;
  Clipboard::SetTextOn(world, "stack trace");
  EXPECT_EQ(services.SystemClipboard().GetText(), "stack trace");
}

}  // namespace
}  // namespace qd
