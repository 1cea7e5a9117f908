/*
 * Pins down the order in which the world calls components: Awake and OnEnable at creation or
 * activation, Start before the first tick, then Update and LateUpdate in each frame, and OnDisable
 * and OnDestroy at the end. Recorders write their label and the call's name to a shared log, and
 * tests compare that log after stepping the world. Objects made between BeginBuild and FinishBuild
 * get their creation work together at the end, while those made outside a build get it at once.
 */
#include <gtest/gtest.h>

#include "common/Recorder.h"

namespace qd::test {
namespace {

// A world with a scene built the way a scene file loads: objects first, creation work after.
struct LifecycleFixture : ::testing::Test {
  World world;
  CallLog log;
  Scene* scene = nullptr;

  void SetUp() override {
    // A builder that adds nothing and reports success gives an empty scene to put objects in.
    // ProcessSceneLoads carries out the queued load directly, so no frame has passed when a test
    // begins.
    world.SetSceneBuilder([](World&, Scene&, const std::string&, std::string&) { return true; });
    world.LoadSceneAdditive("Main");
    world.ProcessSceneLoads();
    scene = world.GetActiveScene();
  }
  // Builds named objects (optionally inactive) under a build scope, each with one recorder.
  std::vector<Object*> Build(std::vector<std::pair<std::string, bool>> entries) {
    world.BeginBuild();
    std::vector<Object*> roots;
    for (auto& [name, active] : entries) {
      Object* o = world.CreateObject(name, scene);
      // Set while the build is open, so an object meant to be inactive is so before FinishBuild
      // decides which ones wake.
      o->SetActive(active);
      AddRecorder(o, log, name);
      roots.push_back(o);
    }
    world.FinishBuild(roots);
    return roots;
  }
};

TEST_F(LifecycleFixture, SceneLoadRunsCreationWorkForActiveObjectsBeforeAnyFirstTick) {
  auto objects = Build({{"A", true}, {"B", false}, {"C", true}});
  // Creation work goes object by object, A finished before C begins. The ticks below go phase by
  // phase instead: both Starts, both Updates, then both LateUpdates.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"}));
  log.Clear();
  Step(world);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"A.Start", "C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleFixture, InactiveObjectWakesOnFirstActivationOnly) {
  auto objects = Build({{"B", false}});
  Step(world, 2);
  EXPECT_TRUE(log.lines.empty());
  objects[0]->SetActive(true);
  // Both calls are logged without a step, so they ran inside SetActive.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
  objects[0]->SetActive(false);
  objects[0]->SetActive(true);
  log.Clear();
  Step(world);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"B.Start", "B.Update", "B.LateUpdate"}));
}

TEST_F(LifecycleFixture, DisabledComponentGetsNoTicksButKeepsItsOperations) {
  auto objects = Build({{"A", true}});
  auto* rec = objects[0]->GetComponent<RecordingComponent>();
  // Disabled before its first frame, so Start has not run. It is put off until the component is
  // enabled again, as the last check shows.
  rec->SetEnabled(false);
  EXPECT_EQ(log.lines.back(), "A.OnDisable");
  log.Clear();
  Step(world, 3);
  EXPECT_TRUE(log.lines.empty());
  rec->SetEnabled(true);
  Step(world);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleFixture, StartRunsOnceJustBeforeTheFirstTick) {
  auto objects = Build({{"A", true}});
  Step(world);
  // Start belongs to the component's life and not to each activation: after this switch the next
  // frame holds ticks alone.
  objects[0]->SetActive(false);
  objects[0]->SetActive(true);
  log.Clear();
  Step(world);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleFixture, ParentDeactivationReachesChildren) {
  world.BeginBuild();
  Object* parent = world.CreateObject("P", scene);
  Object* child = world.CreateObject("C", scene, &parent->GetTransform());
  AddRecorder(child, log, "C");
  // Only the parent is handed over; the child is woken through it. The OnDisable expected below
  // depends on that.
  world.FinishBuild({parent});
  EXPECT_TRUE(child->IsActiveInHierarchy());
  parent->SetActive(false);
  // The child keeps its own flag and is inactive just through its parent, so reactivating the
  // parent could bring it back.
  EXPECT_TRUE(child->IsActiveSelf());
  EXPECT_FALSE(child->IsActiveInHierarchy());
  EXPECT_EQ(log.lines.back(), "C.OnDisable");
  // The search by type passes over components on inactive objects.
  EXPECT_EQ(world.FindObjectOfType<RecordingComponent>(), nullptr);
}

TEST_F(LifecycleFixture, RuntimeComponentWakesInsideTheAddCall) {
  Object* o = world.CreateObject("R", scene);
  auto* rec = o->AddComponent<RecordingComponent>();
  EXPECT_EQ(rec->IsActiveAndEnabled(), true);
  // Set after AddComponent has returned, so Awake and OnEnable had no log to write to and the
  // expected lines begin with Start.
  rec->log = &log;
  rec->label = "R";
  Step(world);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"R.Start", "R.Update", "R.LateUpdate"}));
}

// A component that creates another object during its tick: the newcomer ticks from the next frame.
class Spawner : public Component {
 public:
  CallLog* log = nullptr;
  bool done = false;
  void Update() override {
    // Without this flag a new object would appear on every frame and the expected log would not
    // hold.
    if (done) return;
    done = true;
    Object* o = GetWorld().CreateObject("New");
    AddRecorder(o, *log, "New");
  }
};

TEST_F(LifecycleFixture, ObjectsAddedDuringTicksTickNextFrame) {
  Object* o = world.CreateObject("S", scene);
  o->AddComponent<Spawner>()->log = &log;
  Step(world);
  // AddRecorder set the log after Awake/OnEnable ran inside AddComponent.
  EXPECT_EQ(log.lines, std::vector<std::string>{});
  Step(world);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"New.Start", "New.Update", "New.LateUpdate"}));
}

TEST_F(LifecycleFixture, DestroyTakesEffectAtTheEndOfTheFrame) {
  auto objects = Build({{"A", true}});
  Ref<Object> ref(objects[0]);
  Ref<RecordingComponent> comp(objects[0]->GetComponent<RecordingComponent>());
  Step(world);
  log.Clear();
  world.Destroy(objects[0]);
  // Destroy just queues the object. It still gets a full frame of ticks, then OnDisable and
  // OnDestroy, and from then on the references test as false, the component's as well as the
  // object's.
  EXPECT_TRUE(ref);
  Step(world);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleFixture, DelayedDestroyWaitsForScaledTime) {
  auto objects = Build({{"A", true}});
  Ref<Object> ref(objects[0]);
  world.Destroy(objects[0], 0.5f);
  // 0.5 s are 30 frames: after 29 the object still exists, and the next one removes it.
  Step(world, 29);
  EXPECT_TRUE(ref);
  Step(world);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleFixture, DestroyingAParentDestroysItsChildren) {
  Object* parent = world.CreateObject("P", scene);
  Object* child = world.CreateObject("C", scene, &parent->GetTransform());
  Ref<Object> childRef(child);
  world.Destroy(parent);
  Step(world);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleFixture, DestroyingAChildDetachesItFromItsParent) {
  Object* parent = world.CreateObject("P", scene);
  Object* child = world.CreateObject("C", scene, &parent->GetTransform());
  world.Destroy(child);
  Step(world);
  // The parent must lose its link to the child as well, or it would go on pointing at a destroyed
  // object.
  EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
  EXPECT_EQ(parent->FindChild("C"), nullptr);
}

}  // namespace
}  // namespace qd::test

namespace qd::test {
namespace {

// Finds a marker that stands later in the file during its own creation work.
class EarlyFinder : public Component {
 public:
  bool found = false;
  // Runs while FinishBuild is still waking objects, so the answer tells whether one that has not
  // had its own Awake can already be found.
  void Awake() override { found = GetWorld().FindObjectOfType<RecordingComponent>() != nullptr; }
};

TEST_F(LifecycleFixture, CreationWorkFindsObjectsLaterInTheScene) {
  world.BeginBuild();
  Object* first = world.CreateObject("First", scene);
  auto* finder = first->AddComponent<EarlyFinder>();
  Object* second = world.CreateObject("Second", scene);
  AddRecorder(second, log, "Second");
  // The finder's object comes first, so it wakes before Second does. The log holds Second's lines
  // alone because the finder writes none.
  world.FinishBuild({first, second});
  EXPECT_TRUE(finder->found);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Second.Awake", "Second.OnEnable"}));
}

}  // namespace
}  // namespace qd::test
