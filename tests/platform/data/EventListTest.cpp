/*
 * Checks how an EventList calls its bindings and listeners: bindings first, in the order they were
 * added, then listeners. It also covers targets that are gone, handlers that throw, and listeners
 * changed while the list is running. Calls are seen through the strings each DTGate collects.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/core/EventList.h"

namespace qd::test {
namespace {

struct EventListFixture : ::testing::Test {
  World world;
  Object* a = nullptr;
  Object* b = nullptr;
  DTGate* gateA = nullptr;
  DTGate* gateB = nullptr;
  EventList list;
  void SetUp() override {
    RegisterDataTestTypes();
    a = world.CreateObject("A");
    gateA = a->AddComponent<DTGate>();
    // Take expects a DTProbe but its binding is given the object A, so A needs this component for
    // the call to record "Take A".
    a->AddComponent<DTProbe>();
    b = world.CreateObject("B");
    gateB = b->AddComponent<DTGate>();
  }
};

TEST_F(EventListFixture, BindingsRunInOrderWithTheirOwnArgumentOrTheEventsValue) {
  ASSERT_TRUE(list.AddBinding(a, "DTGate", "Unlock"));
  ASSERT_TRUE(list.AddBinding(a, "DTGate", "SetLevel", int32_t{3}));
  // Bound without an argument, so it receives the value given to Invoke: "SetLevel 7" beside the
  // fixed "SetLevel 3" above.
  ASSERT_TRUE(list.AddBinding(a, "DTGate", "SetLevel"));
  ASSERT_TRUE(list.AddBinding(a, "DTGate", "Take", Ref<EngineObject>(a)));
  ASSERT_TRUE(list.AddBinding(b, "DTGate", "Label", std::string("b")));
  // An unknown operation or class is refused when the binding is added, so neither adds anything
  // to the calls below.
  EXPECT_FALSE(list.AddBinding(a, "DTGate", "Fly"));
  EXPECT_FALSE(list.AddBinding(a, "DTNope", "Unlock"));
  std::vector<std::string> heard;
  list.AddListener(
      [&](const OpArg& value) { heard.push_back("listener " + std::to_string(std::get<int32_t>(value))); });
  list.Invoke(int32_t{7});
  EXPECT_EQ(gateA->calls, (std::vector<std::string>{"Unlock", "SetLevel 3", "SetLevel 7", "Take A"}));
  EXPECT_EQ(gateB->calls, std::vector<std::string>{"Label b"});
  EXPECT_EQ(heard, std::vector<std::string>{"listener 7"});
}

TEST_F(EventListFixture, SkipsAGoneTargetAndReportsAFailingHandlerThenGoesOn) {
  list.AddBinding(a, "DTGate", "Fail");
  list.AddBinding(b, "DTGate", "Unlock");
  list.AddBinding(a, "DTGate", "SetLevel");  // given a string: the wrong kind of value
  list.AddBinding(a, "DTGate", "Unlock");
  list.AddListener([](const OpArg&) { throw std::runtime_error("listener broke"); });
  int after = 0;
  list.AddListener([&](const OpArg&) { after++; });
  // B is gone before Invoke, so its binding is skipped without a log entry. The three entries come
  // from Fail, from SetLevel given the string "x", and from the throwing listener.
  world.Destroy(b);
  Step(world);
  LogCapture capture;
  list.Invoke(std::string("x"));
  EXPECT_EQ(gateA->calls, std::vector<std::string>{"Unlock"});
  EXPECT_EQ(after, 1);
  ASSERT_EQ(capture.entries.size(), 3u);
  EXPECT_EQ(capture.Count(LogType::Exception), 3u);
  EXPECT_EQ(capture.entries[0].message, "std::out_of_range: gate index");
  EXPECT_EQ(capture.entries[0].stackTrace, "DTGate.Fail ()\n");
  EXPECT_EQ(capture.entries[1].message, "std::invalid_argument: operation expects an int, was given a string");
  EXPECT_EQ(capture.entries[2].message, "std::runtime_error: listener broke");
}

TEST_F(EventListFixture, SkipsABindingWhoseComponentWasDestroyed) {
  list.AddBinding(b, "DTGate", "Unlock");
  // Only the component goes; its object B stays alive, so the binding must notice the loss of the
  // component itself.
  world.Destroy(gateB);
  Step(world);
  LogCapture capture;
  list.Invoke();
  EXPECT_TRUE(capture.entries.empty());
}

TEST_F(EventListFixture, ListenersChangedDuringInvokeTakeEffectNextTime) {
  std::vector<std::string> heard;
  int second = 0;
  bool once = true;
  // The first Invoke hears only "first": the removed listener is dropped at once and the added one
  // waits. The second Invoke hears "first" and "added", since `once` is now false and nothing
  // changes again.
  list.AddListener([&](const OpArg&) {
    heard.push_back("first");
    if (!once) return;
    once = false;
    list.RemoveListener(second);  // not yet called: it is not called now
    list.AddListener([&](const OpArg&) { heard.push_back("added"); });
  });
  // The first listener captures `second` by reference, so it sees the id stored here as long as
  // Invoke comes later.
  second = list.AddListener([&](const OpArg&) { heard.push_back("second"); });
  list.Invoke();
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
  heard.clear();
  list.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
  EXPECT_EQ(list.ListenerCount(), 2u);
  list.RemoveAllListeners();
  EXPECT_EQ(list.ListenerCount(), 0u);
  heard.clear();
  list.Invoke();
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace qd::test
