/*
 * Runs coroutines on a component and checks on which frame each part of them is reached.
 * StartSequence runs a sequence up to its first wait within the call, and later steps of the world
 * resume it when that wait is over. Host's sequences append tagged marks to one trace, so the
 * order between several sequences on a host shows as well. The later tests cover what ends a
 * sequence early: stopping it, deactivating or destroying its object, or an exception. Sixty steps
 * make one second at normal time scale.
 */
#include <gtest/gtest.h>

#include "common/Recorder.h"

namespace qd::test {
namespace {

// A host whose sequences append what they reach, tagged with the frame number.
class Host : public Component {
 public:
  std::vector<std::string> trace;
  void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(GetTime().frameCount)); }

  // The delay is taken by value, so the coroutine keeps its own copy after the call that created
  // it has returned.
  Sequence Waits(double seconds) {
    Mark("begin");
    co_await WaitSeconds(seconds);
    Mark("end");
  }
  Sequence RealWaits(double seconds) {
    Mark("begin");
    co_await WaitRealSeconds(seconds);
    Mark("end");
  }
  // Mixes both frame waits: b is reached in the frame after a, and c at the end of that same
  // frame.
  Sequence Frames() {
    Mark("a");
    co_await NextFrame();
    Mark("b");
    co_await EndOfFrame();
    Mark("c");
  }
  Sequence Child() {
    Mark("child");
    co_await WaitSeconds(0.1);
    Mark("child-end");
  }
  // The child runs at once, inside the parent's own step, and the parent stays suspended until the
  // child has returned.
  Sequence Parent() {
    Mark("parent");
    co_await Child();
    Mark("parent-end");
  }
  Sequence Instant() {
    Mark("instant");
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
  }
  Sequence ParentOfInstant() {
    co_await Instant();
    Mark("after-instant");
  }
  bool flag = false;
  Sequence Until() {
    // The lambda captures this and reads flag anew at each check, so a change made while the
    // sequence waits is seen.
    co_await WaitUntil([this] { return flag; });
    Mark("flag");
  }
  // AwaitOther reads this when its body runs, which is inside StartSequence, so it must be
  // assigned before AwaitOther is started.
  SequenceHandle other;
  Sequence AwaitOther() {
    co_await other;
    Mark("other-done");
  }
  Sequence Throws() {
    Mark("before-throw");
    // Puts the throw into a later step of the world, so it does not come out of the StartSequence
    // call.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

struct SequenceFixture : ::testing::Test {
  World world;
  Host* host = nullptr;
  void SetUp() override { host = world.CreateObject("Host")->AddComponent<Host>(); }
};

TEST_F(SequenceFixture, FirstStepRunsInsideTheStartCall) {
  host->StartSequence(host->Waits(1));
  EXPECT_EQ(host->trace, std::vector<std::string>{"begin@0"});
}

TEST_F(SequenceFixture, ScaledWaitEndsOnTheFrameItFallsDue) {
  struct Case {
    double seconds;
    int endFrame;
  };
  // The end frame is seconds * 60, as in 2.1 * 60 = 126, but at least 1, so waits of 0 and of one
  // frame both end on frame 1. A rounding error in the summed time that delayed a wait would show
  // as one frame too many.
  for (Case c : std::vector<Case>{{0, 1}, {0.5, 30}, {2.1, 126}, {1.0 / 60, 1}}) {
    World w;
    Host* h = w.CreateObject("Host")->AddComponent<Host>();
    h->StartSequence(h->Waits(c.seconds));
    // Two frames past the end, so a sequence that resumed again would make the trace longer than
    // two marks.
    Step(w, c.endFrame + 2);
    ASSERT_EQ(h->trace.size(), 2u);
    EXPECT_EQ(h->trace[1], "end@" + std::to_string(c.endFrame)) << c.seconds;
  }
}

TEST_F(SequenceFixture, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  host->StartSequence(host->Waits(0.1));
  Host* real = world.CreateObject("Real")->AddComponent<Host>();
  real->StartSequence(real->RealWaits(0.1));
  world.time.timeScale = 0;
  // Sixty frames go by with scaled time standing still. The real wait ends on frame 6, while the
  // scaled one still owes its 6 frames and ends on 60 + 6.
  Step(world, 60);
  EXPECT_EQ(host->trace.size(), 1u);
  EXPECT_EQ(real->trace, (std::vector<std::string>{"begin@0", "end@6"}));
  world.time.timeScale = 1;
  Step(world, 6);
  EXPECT_EQ(host->trace.back(), "end@66");
}

TEST_F(SequenceFixture, NextFrameAndEndOfFrame) {
  host->StartSequence(host->Frames());
  Step(world);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"a@0", "b@1", "c@1"}));
}

TEST_F(SequenceFixture, AwaitingAChildRunsItOnTheSameHostAndContinuesWhenItEnds) {
  host->StartSequence(host->Parent());
  EXPECT_EQ(host->trace, (std::vector<std::string>{"parent@0", "child@0"}));
  Step(world, 6);
  // The parent goes on in the very frame its child ends, not one later.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"parent@0", "child@0", "child-end@6", "parent-end@6"}));
}

TEST_F(SequenceFixture, ChildThatEndsAtOnceDoesNotSuspendTheParent) {
  auto handle = host->StartSequence(host->ParentOfInstant());
  EXPECT_EQ(host->trace, (std::vector<std::string>{"instant@0", "after-instant@0"}));
  // Nothing in either body waited, so the whole sequence was over before StartSequence returned.
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SequenceFixture, WaitUntilChecksFromTheNextFrame) {
  host->flag = true;
  host->StartSequence(host->Until());
  // The condition already holds, yet the start call still suspends; the first check comes with the
  // next frame.
  EXPECT_TRUE(host->trace.empty());
  Step(world);
  EXPECT_EQ(host->trace, std::vector<std::string>{"flag@1"});
}

TEST_F(SequenceFixture, AwaitingAnotherSequence) {
  host->other = host->StartSequence(host->Waits(0.05));
  host->StartSequence(host->AwaitOther());
  Step(world, 3);
  // The awaited sequence and the one waiting for it finish in the same frame.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin@0", "end@3", "other-done@3"}));
}

TEST_F(SequenceFixture, SeveralSequencesOnOneHostRunInStartOrder) {
  host->StartSequence(host->Waits(0.05));
  host->StartSequence(host->Frames());
  Step(world, 3);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin@0", "a@0", "b@1", "c@1", "end@3"}));
}

TEST_F(SequenceFixture, DeactivationEndsSequencesButDisablingDoesNot) {
  host->StartSequence(host->Waits(0.05));
  host->SetEnabled(false);
  Step(world, 3);
  EXPECT_EQ(host->trace.back(), "end@3");

  host->StartSequence(host->Waits(0.05));
  // Switching the object off and straight on again does not bring the sequence back. Its end would
  // have come on frame 6, and the steps below reach frame 8.
  host->GetObject().SetActive(false);
  host->GetObject().SetActive(true);
  Step(world, 5);
  EXPECT_EQ(host->trace.back(), "begin@3");
  EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceFixture, DestructionEndsSequences) {
  host->StartSequence(host->Waits(0.05));
  world.Destroy(&host->GetObject());
  Step(world, 5);
  EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceFixture, StoppingOneSequenceLeavesTheOthers) {
  auto first = host->StartSequence(host->Waits(0.05));
  host->StartSequence(host->Frames());
  // Both sequences have already run their first part, so begin@0 stays in the trace and just its
  // end is missing.
  host->StopSequence(first);
  Step(world, 5);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin@0", "a@0", "b@1", "c@1"}));
}

TEST_F(SequenceFixture, AnExceptionEndsThatSequenceOnlyAndIsReported) {
  LogCapture capture;
  // The name given here is what appears after the component's type name in the reported stack
  // trace.
  host->StartSequence(host->Throws(), "Throws");
  host->StartSequence(host->Waits(0.05));
  Step(world, 4);
  ASSERT_EQ(capture.Count(LogType::Exception), 1u);
  EXPECT_NE(capture.entries[0].message.find("boom"), std::string::npos);
  EXPECT_NE(capture.entries[0].stackTrace.find("Host.Throws"), std::string::npos);
  EXPECT_EQ(host->trace.back(), "end@3");
}

// Stops its own sequences from inside one of them, which must not tear down a running frame.
class SelfStopper : public Component {
 public:
  int after = 0;
  Sequence Run() {
    co_await NextFrame();
    // This ends the sequence that is executing this line. Its coroutine frame cannot be destroyed
    // while it runs, so the body goes on to the next co_await and the first increment still
    // happens; the second does not.
    GetObject().SetActive(false);
    after++;
    co_await NextFrame();
    after++;
  }
};

TEST(SequenceSelfStop, DeactivatingTheHostFromInsideEndsTheSequenceAtItsNextWait) {
  World world;
  auto* c = world.CreateObject("S")->AddComponent<SelfStopper>();
  c->StartSequence(c->Run());
  Step(world, 3);
  EXPECT_EQ(c->after, 1);
  EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST(SequenceOnInactive, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  World world;
  LogCapture capture;
  auto* h = world.CreateObject("H")->AddComponent<Host>();
  h->GetObject().SetActive(false);
  auto handle = h->StartSequence(h->Waits(0.1));
  EXPECT_FALSE(handle.IsRunning());
  // Calling Waits creates the sequence without running its body, so a refused start leaves no
  // mark.
  EXPECT_TRUE(h->trace.empty());
  EXPECT_EQ(capture.Count(LogType::Warning), 1u);
}

}  // namespace
}  // namespace qd::test
