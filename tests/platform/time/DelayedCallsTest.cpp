/*
 * Schedules component methods by name with a delay, steps a world frame by frame and compares what
 * ran, and on which frame, with an expected list. Caller's methods append their name and the frame
 * number to their own component's list, so order and timing show together. Names resolve through
 * the operations that RegisterCaller adds to the type registry, so the fixture registers them
 * before it makes its two components. Sixty steps make one second at normal time scale, so a delay
 * of 0.1 falls due on frame 6.
 */
#include <gtest/gtest.h>

#include "common/Recorder.h"

namespace qd::test {
namespace {

class Caller : public Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping@" + std::to_string(GetTime().frameCount)); }
  void Pong() { calls.push_back("Pong@" + std::to_string(GetTime().frameCount)); }
  void Fail() { throw std::out_of_range("index"); }
};

void RegisterCaller() {
  TypeInfo& info = TypeRegistry::Instance().Declare(typeid(Caller), "Caller");
  // The registry is a shared instance and SetUp calls this before each test, so without the early
  // return a second test would append the same three operations again.
  if (!info.operations.empty()) return;
  info.operations.push_back({"Ping", 0, [](Component& c, const OpArg&) { static_cast<Caller&>(c).Ping(); }});
  info.operations.push_back({"Pong", 0, [](Component& c, const OpArg&) { static_cast<Caller&>(c).Pong(); }});
  info.operations.push_back({"Fail", 0, [](Component& c, const OpArg&) { static_cast<Caller&>(c).Fail(); }});
}

struct DelayedFixture : ::testing::Test {
  World world;
  Caller* a = nullptr;
  Caller* b = nullptr;
  void SetUp() override {
    RegisterCaller();
    a = world.CreateObject("A")->AddComponent<Caller>();
    b = world.CreateObject("B")->AddComponent<Caller>();
  }
};

TEST_F(DelayedFixture, RunsOnceWhenDueAndNeverInTheSchedulingFrame) {
  a->Invoke("Ping", 0);
  a->Invoke("Pong", 0.5f);
  // Ten frames more than Pong needs, so a call that repeated would show as an extra entry.
  Step(world, 40);
  EXPECT_EQ(a->calls, (std::vector<std::string>{"Ping@1", "Pong@30"}));
}

TEST_F(DelayedFixture, DueCallsRunInDueOrderThenSchedulingOrder) {
  // 0.05 s is frame 3 and 0.1 s is frame 6: Ping overtakes the Pong scheduled before it, while a's
  // two calls due on frame 6 keep their scheduling order.
  a->Invoke("Pong", 0.1f);
  a->Invoke("Ping", 0.05f);
  b->Invoke("Ping", 0.1f);
  a->Invoke("Ping", 0.1f);
  Step(world, 6);
  EXPECT_EQ(a->calls, (std::vector<std::string>{"Ping@3", "Pong@6", "Ping@6"}));
  EXPECT_EQ(b->calls, std::vector<std::string>{"Ping@6"});
}

TEST_F(DelayedFixture, CancelTakesOneNameOnOneComponentOnly) {
  a->Invoke("Ping", 0.1f);
  a->Invoke("Ping", 0.2f);
  a->Invoke("Pong", 0.1f);
  b->Invoke("Ping", 0.1f);
  EXPECT_TRUE(a->IsInvoking("Ping"));
  a->CancelInvoke("Ping");
  EXPECT_FALSE(a->IsInvoking("Ping"));
  // Runs past frame 12, where the second Ping would have fired had the cancel taken just the
  // first.
  Step(world, 20);
  EXPECT_EQ(a->calls, std::vector<std::string>{"Pong@6"});
  EXPECT_EQ(b->calls, std::vector<std::string>{"Ping@6"});
}

// Pending state is kept per component and name: it must follow cancels, reschedules and runs.
TEST_F(DelayedFixture, PendingFollowsCancelRescheduleAndRun) {
  a->Invoke("Ping", 0.1f);
  a->CancelInvoke("Ping");
  a->Invoke("Ping", 0.2f);  // scheduled after the cancel: it stays
  EXPECT_TRUE(a->IsInvoking("Ping"));
  a->Invoke("Pong", 0.1f);
  a->CancelInvoke();  // every name on a
  EXPECT_FALSE(a->IsInvoking("Ping"));
  EXPECT_FALSE(a->IsInvoking("Pong"));
  a->Invoke("Pong", 0.3f);
  b->Invoke("Ping", 0.05f);
  // Frame 4 lies between b's call, due on frame 3, and a's Pong, due on frame 18.
  Step(world, 4);
  EXPECT_FALSE(b->IsInvoking("Ping")) << "ran";
  EXPECT_TRUE(a->IsInvoking("Pong"));
  Step(world, 20);
  EXPECT_EQ(a->calls, std::vector<std::string>{"Pong@18"});
  EXPECT_FALSE(a->IsInvoking("Pong"));
  EXPECT_EQ(world.Delayed().PendingCount(), 0u);
  // A component made where a destroyed one was does not inherit its pending calls.
  b->Invoke("Ping", 1);
  world.Destroy(&b->GetObject());
  Step(world);
  auto* fresh = world.CreateObject("C")->AddComponent<Caller>();
  EXPECT_FALSE(fresh->IsInvoking("Ping"));
}

TEST_F(DelayedFixture, TimeScaleZeroHoldsThemAndDestructionDropsThem) {
  a->Invoke("Ping", 0.05f);
  b->Invoke("Ping", 0.05f);
  world.time.timeScale = 0;
  // Frames are counted but no scaled time passes, so the whole 0.05 s is still owed afterwards: 10
  // + 3 gives Ping@13.
  Step(world, 10);
  EXPECT_TRUE(a->calls.empty());
  world.Destroy(&b->GetObject());
  world.time.timeScale = 1;
  Step(world, 3);
  EXPECT_EQ(a->calls, std::vector<std::string>{"Ping@13"});
}

TEST_F(DelayedFixture, StillRunWhenTheComponentIsDisabled) {
  a->Invoke("Ping", 0);
  a->SetEnabled(false);
  Step(world);
  EXPECT_EQ(a->calls.size(), 1u);
}

TEST_F(DelayedFixture, UnknownNameAndFailuresAreReported) {
  LogCapture capture;
  a->Invoke("Nope", 0);
  EXPECT_EQ(capture.Count(LogType::Error), 1u);
  a->Invoke("Fail", 0);
  a->Invoke("Ping", 0);
  Step(world);
  // Fail and Ping fall due in the same frame: the exception is logged and Ping still runs. The
  // assertion is fatal because the next line reads the last entry.
  ASSERT_EQ(capture.Count(LogType::Exception), 1u);
  EXPECT_NE(capture.entries.back().stackTrace.find("Caller.Fail"), std::string::npos);
  EXPECT_EQ(a->calls.size(), 1u);
}

}  // namespace
}  // namespace qd::test
