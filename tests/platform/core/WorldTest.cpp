/*
 * Runs small worlds through Frame or Step and checks what can be seen from outside: the order of
 * stages and component phases, capped and scaled time, searches by class and name, how a throwing
 * tick is contained, and transform parenting. Order is checked by letting stage callbacks and
 * components append to one shared CallLog, whose lines are then compared as a whole. Each test
 * builds its own world, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "common/Recorder.h"
#include "platform/log/Debug.h"

namespace qd::test {
namespace {

// Logs its Update and LateUpdate and runs a sequence that marks the next-frame and end-of-frame phases.
class PhaseProbe : public Component {
 public:
  // Used without a null check, so a test must set it after AddComponent and before the first frame
  // runs.
  CallLog* log = nullptr;
  void Update() override { log->Add("Update"); }
  void LateUpdate() override { log->Add("LateUpdate"); }
  // The loop has no end. It waits before its first log line, so starting the sequence adds nothing
  // to the log by itself.
  Sequence Probe() {
    for (;;) {
      co_await NextFrame();
      log->Add("Sequence");
      co_await EndOfFrame();
      log->Add("EndOfFrame");
    }
  }
};

TEST(FrameOrder, StagesRunInTheirPlace) {
  World world;
  CallLog log;
  world.AddStage(FrameStage::Input, [&](World&) { log.Add("Input"); });
  world.AddStage(FrameStage::PhysicsStep, [&](World&) { log.Add("Physics"); });
  world.AddStage(FrameStage::AfterTicks, [&](World&) { log.Add("Navigation"); });
  world.AddStage(FrameStage::Render, [&](World&) { log.Add("Render"); });
  auto* probe = world.CreateObject("P")->AddComponent<PhaseProbe>();
  probe->log = &log;
  probe->StartSequence(probe->Probe());
  // 0.02 s is exactly one physics step, so "Physics" appears once. A longer frame could repeat it
  // and break the comparison of the whole list.
  world.Frame(0.02f);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Input", "Physics", "Update", "Sequence", "Navigation", "LateUpdate",
                                                 "Render", "EndOfFrame"}));
}

TEST(FrameOrder, PhysicsStepsFollowTheScaledTimeThatAccumulated) {
  World world;
  int steps = 0;
  world.AddStage(FrameStage::PhysicsStep, [&](World&) { steps++; });
  struct Case {
    float frame;
    float scale;
    int frames;
    int expectedSteps;
  };
  // The counts fit a step of 0.02 s: 60 frames of 1/60 s make 1 s and 50 steps, and 0.1 s makes 5.
  // A frame of 1 s is first cut to 1/3 s, which holds 16 whole steps. With a scale of 0 no time
  // builds up, so no step runs.
  for (Case c : std::vector<Case>{{1.0f / 60, 1, 60, 50}, {1.0f / 60, 0, 60, 0}, {0.1f, 1, 1, 5}, {1.0f, 1, 1, 16}}) {
    World w;
    int n = 0;
    w.AddStage(FrameStage::PhysicsStep, [&](World&) { n++; });
    w.time.timeScale = c.scale;
    for (int i = 0; i < c.frames; ++i) w.Frame(c.frame);
    EXPECT_EQ(n, c.expectedSteps) << c.frame << " x" << c.frames;
  }
}

TEST(TimeTest, FrameTimeIsCappedAndScaled) {
  World world;
  world.time.timeScale = 0.5f;
  // The cap comes before the scale: 1 s is cut to 1/3 s, then halved to 1/6 s. The unscaled and
  // realtime values show the cap but not the scale.
  world.Frame(1.0f);
  EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(world.time.deltaTime, 1.0f / 6.0f);
  EXPECT_NEAR(world.time.time, 1.0 / 6.0, 1e-6);
  EXPECT_NEAR(world.time.realtimeSinceStartup, 1.0 / 3.0, 1e-6);
  EXPECT_EQ(world.time.targetFrameRate, 60);
}

class Marker : public Component {};
class OtherMarker : public Component {};

TEST(Searches, SingleAndAllInstancesFollowCreationOrderAndSkipInactiveObjects) {
  World world;
  auto* first = world.CreateObject("One")->AddComponent<Marker>();
  auto* second = world.CreateObject("Two")->AddComponent<Marker>();
  auto* third = world.CreateObject("Three")->AddComponent<Marker>();
  // Disabling a component does not hide it from searches, while deactivating its object does. So
  // `first` is still found and `second` is not.
  first->SetEnabled(false);
  second->GetObject().SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), first);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(), (std::vector<Marker*>{first, third}));
  EXPECT_EQ(world.FindObjectOfType<OtherMarker>(), nullptr);
  EXPECT_EQ(world.FindObject("Two"), nullptr);
  EXPECT_EQ(world.FindObject("Three"), &third->GetObject());
}

// A search remembers which components are of its class; that must follow later additions and
// destructions, including a base class searched before any subclass instance existed.
TEST(Searches, FollowComponentsAddedAndDestroyedAfterTheFirstSearch) {
  // Searching for Marker while no Derived exists makes the world settle its answer early; the
  // later Derived must still be found through its base class.
  class Derived : public Marker {};
  World world;
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  auto* derived = world.CreateObject("D")->AddComponent<Derived>();
  auto* plain = world.CreateObject("P")->AddComponent<Marker>();
  world.CreateObject("O")->AddComponent<OtherMarker>();
  EXPECT_EQ(world.FindObjectsOfType<Marker>(), (std::vector<Marker*>{derived, plain}));
  // The results are checked only after a frame has run, which gives the destruction time to take
  // effect.
  world.Destroy(&derived->GetObject());
  world.Frame(1.0f / 60);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(), std::vector<Marker*>{plain});
  EXPECT_EQ(world.ComponentsOfType<Derived>().size(), 0u);
}

TEST(Failures, AnExceptionInATickEndsThatTickOnlyAndNamesClassAndOperation) {
  struct Thrower : Component {
    int ticks = 0;
    void Update() override {
      ticks++;
      throw std::out_of_range("index 4");
    }
  };
  World world;
  LogCapture capture;
  // Created before the probe, so its exception comes first and would cost the probe its Update if
  // it ended the whole phase.
  auto* thrower = world.CreateObject("T")->AddComponent<Thrower>();
  auto* after = world.CreateObject("M")->AddComponent<PhaseProbe>();
  CallLog log;
  after->log = &log;
  Step(world, 2);
  EXPECT_EQ(thrower->ticks, 2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Update", "LateUpdate", "Update", "LateUpdate"}));
  // One report for each of the two frames: a throwing component is ticked again in the next frame.
  ASSERT_EQ(capture.Count(LogType::Exception), 2u);
  EXPECT_EQ(capture.entries[0].message, "std::out_of_range: index 4");
  EXPECT_NE(capture.entries[0].stackTrace.find("Thrower.Update ()"), std::string::npos);
}

TEST(Transforms, WorldAndLocalPositionsThroughParents) {
  World world;
  Object* parent = world.CreateObject("P");
  Object* child = world.CreateObject("C", nullptr, &parent->GetTransform());
  Transform& p = parent->GetTransform();
  Transform& c = child->GetTransform();
  p.localPosition = {1, 0, 0};
  p.localRotation = Quaternion::Euler(0, 90, 0);
  p.localScale = {2, 2, 2};
  c.localPosition = {0, 0, 1};
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then
  // moved by the parent's (1, 0, 0) to (3, 0, 0).
  Vector3 world_ = c.GetPosition();
  EXPECT_NEAR(world_.x, 3, 1e-5);
  EXPECT_NEAR(world_.z, 0, 1e-5);
  c.SetPosition({1, 5, 0});
  // The parent sits at y 0 with scale 2 and turns only about y, so world y 5 becomes local y 2.5.
  EXPECT_NEAR(c.localPosition.y, 2.5f, 1e-5);
  // Reparenting keeps the world position by default.
  Vector3 before = c.GetPosition();
  c.SetParent(nullptr);
  EXPECT_NEAR((c.GetPosition() - before).Magnitude(), 0, 1e-5);
}

TEST(Transforms, ChildPathsAndSiblingOrder) {
  World world;
  Object* root = world.CreateObject("Root");
  Object* a = world.CreateObject("A", nullptr, &root->GetTransform());
  Object* b = world.CreateObject("B", nullptr, &a->GetTransform());
  Object* c = world.CreateObject("C", nullptr, &root->GetTransform());
  // A path starts below the object it is asked of and names each level. Plain "B" finds nothing
  // because B is a grandchild of the root.
  EXPECT_EQ(root->FindChild("A/B"), b);
  EXPECT_EQ(root->FindChild("A/X"), nullptr);
  EXPECT_EQ(root->FindChild("B"), nullptr);
  // Moving C to the front pushes A from index 0 to 1. The root still has two children, so index 2
  // is out of range.
  c->GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(&root->GetTransform().GetChild(0), &c->GetTransform());
  EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
  EXPECT_THROW(root->GetTransform().GetChild(2), std::out_of_range);
}

}  // namespace
}  // namespace qd::test
