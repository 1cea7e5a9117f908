/*
 * Runs worlds one physics step at a time and compares the trigger calls that listeners receive
 * with the expected lines, order included. TriggerRecorder components write to the fixture's
 * shared log, and TakeLog empties it, so each check sees only the steps since the one before. The
 * tests cover when an overlap enters, stays and ends, which pairs report at all, who hears them,
 * and what happens when colliders or listeners are switched off. The last one compares the sweep
 * with a test of every pair.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Recorder.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qd::test {
namespace {

// Records "<label>.Enter:<other collider's object>" and "<label>.Stay:<...>".
class TriggerRecorder : public Component {
 public:
  // Has to be set before the first step, since the callbacks use it without a check; Listen does
  // so.
  CallLog* log = nullptr;
  std::string label;
  // The name is that of the other collider's own object, even where its body sits on a parent.
  void OnTriggerEnter(Collider& other) override { log->Add(label + ".Enter:" + other.GetObject().name); }
  void OnTriggerStay(Collider& other) override { log->Add(label + ".Stay:" + other.GetObject().name); }
};

// Frames of exactly one physics step each (0.02 s).
struct PhysicsWorldTest : ::testing::Test {
  World world;
  CallLog log;

  // A frame as long as the fixed step holds exactly one step, so the number of frames is the
  // number of physics steps.
  void StepPhysics(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(Time::fixedDeltaTime);
  }
  std::vector<std::string> TakeLog() {
    auto lines = log.lines;
    log.Clear();
    return lines;
  }
  // Uses only the object and the shared log, so it also serves objects of a world other than the
  // fixture's.
  TriggerRecorder* Listen(Object* object, const std::string& label) {
    auto* recorder = object->AddComponent<TriggerRecorder>();
    recorder->log = &log;
    recorder->label = label;
    return recorder;
  }
  // `trigger` and `body` are separate choices because a pair reports only if it has at least one
  // of each. The tests move such a ball by setting its transform between steps.
  SphereCollider* Ball(const std::string& name, Vector3 position, float radius, bool trigger, bool body,
                       Transform* parent = nullptr) {
    Object* object = world.CreateObject(name, nullptr, parent);
    object->GetTransform().SetPosition(position);
    auto* collider = object->AddComponent<SphereCollider>();
    collider->radius = radius;
    collider->isTrigger = trigger;
    if (body) object->AddComponent<Rigidbody>()->isKinematic = true;
    return collider;
  }
};

TEST_F(PhysicsWorldTest, OverlapEntersOnceThenStaysOnEveryStepForBothSides) {
  // The radii add up to 2.5: the hero is outside at 5 and 9, and inside at 2.2 and 1.
  SphereCollider* trigger = Ball("Zone", {0, 0, 0}, 2, true, false);
  SphereCollider* body = Ball("Hero", {5, 0, 0}, 0.5f, false, true);
  Listen(&trigger->GetObject(), "Zone");
  Listen(&body->GetObject(), "Hero");
  StepPhysics();
  EXPECT_TRUE(TakeLog().empty());

  body->GetTransform().SetPosition({2.2f, 0, 0});
  StepPhysics();
  // The step that enters gives no Stay as well; that starts with the next step.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Enter:Hero", "Hero.Enter:Zone"}));
  StepPhysics(2);
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"Zone.Stay:Hero", "Hero.Stay:Zone", "Zone.Stay:Hero", "Hero.Stay:Zone"}));
  EXPECT_TRUE(PhysicsWorld::For(world).IsOverlapping(*trigger, *body));

  // Leaving ends it quietly; coming back enters again.
  body->GetTransform().SetPosition({9, 0, 0});
  StepPhysics();
  EXPECT_TRUE(TakeLog().empty());
  body->GetTransform().SetPosition({0, 1, 0});
  StepPhysics();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Enter:Hero", "Hero.Enter:Zone"}));
}

TEST_F(PhysicsWorldTest, StepsFollowScaledTimeAtFiftyASecond) {
  SphereCollider* trigger = Ball("Zone", {0, 0, 0}, 2, true, false);
  Ball("Hero", {1, 0, 0}, 0.5f, false, true);
  Listen(&trigger->GetObject(), "Zone");
  Step(world, 60);  // one second of 1/60 s frames
  // One second holds 50 steps of 0.02 s, and only the zone listens: 1 Enter and 49 Stay lines.
  EXPECT_EQ(TakeLog().size(), 50u);
  world.time.timeScale = 0;
  // Frames still run, but at a time scale of 0 no fixed step comes due, so not even Stay is heard.
  Step(world, 30);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PhysicsWorldTest, SwitchingOffAndOnWhileOverlappingEntersAgain) {
  struct Case {
    const char* name;
    // Plain function pointers are enough, as the lambdas in the table capture nothing.
    void (*off)(Collider&);
    void (*on)(Collider&);
    std::vector<std::string> afterOn;  // the two frames after switching off
  };
  const std::vector<Case> cases = {
      {"collider switched off",
       [](Collider& c) { c.SetEnabled(false); },
       [](Collider& c) { c.SetEnabled(true); },
       {"Hero.Enter:Zone"}},
      {"object made inactive",
       [](Collider& c) { c.GetObject().SetActive(false); },
       [](Collider& c) { c.GetObject().SetActive(true); },
       {"Hero.Enter:Zone"}},
      {"off and on between two steps",
       [](Collider&) {},
       [](Collider& c) {
         // No step runs between the two calls. The Enter that follows shows that switching off
         // ends the overlap by itself, without a step to notice it.
         c.SetEnabled(false);
         c.SetEnabled(true);
       },
       {"Hero.Stay:Zone", "Hero.Enter:Zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps the overlaps of one case out of the next; the log is shared
    // and emptied by TakeLog.
    World fresh;
    Object* zone = fresh.CreateObject("Zone");
    auto* trigger = zone->AddComponent<SphereCollider>();
    trigger->radius = 2;
    trigger->isTrigger = true;
    Object* hero = fresh.CreateObject("Hero");
    hero->AddComponent<SphereCollider>();
    hero->AddComponent<Rigidbody>();
    Listen(hero, "Hero");
    fresh.Frame(Time::fixedDeltaTime);
    fresh.Frame(Time::fixedDeltaTime);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Hero.Enter:Zone", "Hero.Stay:Zone"}));
    c.off(*trigger);
    // With the trigger off, this step logs nothing. In the last case `off` does nothing, so the
    // step still gives a Stay.
    fresh.Frame(Time::fixedDeltaTime);
    c.on(*trigger);
    fresh.Frame(Time::fixedDeltaTime);
    EXPECT_EQ(TakeLog(), c.afterOn);
  }
}

TEST_F(PhysicsWorldTest, OverlapsReportOnlyWithATriggerAndABody) {
  struct Case {
    const char* name;
    bool firstTrigger, firstBody, secondTrigger, secondBody;
    bool reports;
  };
  const std::vector<Case> cases = {
      {"trigger and body", true, false, false, true, true},
      {"trigger with body and plain collider", true, true, false, false, true},
      {"two triggers, one body", true, false, true, true, true},
      {"trigger and collider, no body", true, false, false, false, false},
      {"two triggers, no body", true, false, true, false, false},
      {"two solid bodies", false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World fresh;
    Object* a = fresh.CreateObject("A");
    auto* ca = a->AddComponent<SphereCollider>();
    ca->isTrigger = c.firstTrigger;
    if (c.firstBody) a->AddComponent<Rigidbody>();
    Object* b = fresh.CreateObject("B");
    // Half a unit apart, the two spheres overlap in each row, so only the flags decide whether the
    // pair reports.
    b->GetTransform().SetPosition({0.5f, 0, 0});
    auto* cb = b->AddComponent<SphereCollider>();
    cb->isTrigger = c.secondTrigger;
    if (c.secondBody) b->AddComponent<Rigidbody>();
    for (Object* o : {a, b}) {
      auto* recorder = o->AddComponent<TriggerRecorder>();
      recorder->log = &log;
      recorder->label = o->name;
    }
    fresh.Frame(Time::fixedDeltaTime);
    // A pair that reports calls both sides once, whichever of them has the trigger or the body:
    // two lines, or none.
    EXPECT_EQ(TakeLog().size(), c.reports ? 2u : 0u);
  }
}

TEST_F(PhysicsWorldTest, DisabledComponentsAndInactiveObjectsHearNothing) {
  SphereCollider* trigger = Ball("Zone", {0, 0, 0}, 2, true, false);
  SphereCollider* body = Ball("Hero", {1, 0, 0}, 0.5f, false, true);
  // Added before the other listener on the same object, and so called before it, which the order
  // of the last expected lines relies on.
  TriggerRecorder* muted = Listen(&trigger->GetObject(), "Muted");
  Listen(&trigger->GetObject(), "Zone");
  Listen(&body->GetObject(), "Hero");
  muted->SetEnabled(false);
  StepPhysics();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Enter:Hero", "Hero.Enter:Zone"}));
  // A listener switched back on joins an overlap that is already going on.
  muted->SetEnabled(true);
  StepPhysics();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Muted.Stay:Hero", "Zone.Stay:Hero", "Hero.Stay:Zone"}));
}

TEST_F(PhysicsWorldTest, ColliderOnAChildReportsToItsBodysObject) {
  SphereCollider* trigger = Ball("Zone", {0, 0, 0}, 2, true, false);
  // The body sits on the parent, while the colliders sit on children without bodies of their own.
  Object* hero = world.CreateObject("Hero");
  hero->AddComponent<Rigidbody>();
  SphereCollider* foot = Ball("Foot", {1, 0, 0}, 0.5f, false, false, &hero->GetTransform());
  // A trigger of the same body overlapping the foot: one body never pairs with itself.
  SphereCollider* hand = Ball("Hand", {1.5f, 0, 0}, 0.5f, true, false, &hero->GetTransform());
  Listen(hero, "Hero");
  Listen(&foot->GetObject(), "Foot");
  Listen(&trigger->GetObject(), "Zone");
  // A collider under a body belongs to the body's object; one without a body stands for its own
  // object.
  EXPECT_EQ(&foot->BodyObject(), hero);
  EXPECT_EQ(&trigger->BodyObject(), &trigger->GetObject());
  StepPhysics();
  // Each child collider is its own overlap; the foot's own object hears nothing.
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"Zone.Enter:Foot", "Hero.Enter:Zone", "Zone.Enter:Hand", "Hero.Enter:Zone"}));
  // The two are half a unit apart with radii of 0.5, so they do overlap in space. Only the shared
  // body keeps them from being a pair.
  EXPECT_FALSE(PhysicsWorld::For(world).IsOverlapping(*foot, *hand));
}

TEST_F(PhysicsWorldTest, ListenerThatSwitchesAColliderOffEndsItsOverlapAtOnce) {
  // A listener that switches its own trigger off: the pair is gone, and coming back enters anew.
  struct SwitchOff : public Component {
    Collider* volume = nullptr;
    int enters = 0;
    // Changes the set of overlaps while the physics step is still giving out its calls.
    void OnTriggerEnter(Collider&) override {
      ++enters;
      volume->SetEnabled(false);
    }
  };
  SphereCollider* trigger = Ball("Zone", {0, 0, 0}, 2, true, false);
  Ball("Hero", {1, 0, 0}, 0.5f, false, true);
  auto* listener = trigger->GetObject().AddComponent<SwitchOff>();
  listener->volume = trigger;
  StepPhysics();
  // Already zero after the same step: the pair does not wait for the next step to be dropped.
  EXPECT_EQ(PhysicsWorld::For(world).OverlapCount(), 0u);
  trigger->SetEnabled(true);
  StepPhysics();
  // One Enter for each step run with the trigger on; the second call has switched it off again.
  EXPECT_EQ(listener->enters, 2);
}

// Many colliders in a small space: the sweep finds exactly the pairs a test of every pair finds.
TEST_F(PhysicsWorldTest, SweepFindsTheSamePairsAsTestingEveryPair) {
  // A fixed seed gives the same layout on each run, so a failure can be repeated.
  Random random(7);
  std::vector<Collider*> colliders;
  for (int i = 0; i < 120; ++i) {
    Object* object = world.CreateObject("C" + std::to_string(i));
    object->GetTransform().SetPosition(
        {random.Range(-10.0f, 10.0f), random.Range(-2.0f, 2.0f), random.Range(-10.0f, 10.0f)});
    object->GetTransform().SetEulerAngles({0, random.Range(0.0f, 360.0f), random.Range(0.0f, 90.0f)});
    Collider* collider = nullptr;
    // Taking turns gives 40 colliders of each kind, so the sweep meets each combination of kinds.
    switch (i % 3) {
      case 0:
        collider = object->AddComponent<SphereCollider>();
        static_cast<SphereCollider*>(collider)->radius = random.Range(0.2f, 1.5f);
        break;
      case 1:
        collider = object->AddComponent<BoxCollider>();
        static_cast<BoxCollider*>(collider)->size = {random.Range(0.2f, 2.0f), 1, random.Range(0.2f, 3.0f)};
        break;
      default:
        collider = object->AddComponent<CapsuleCollider>();
        static_cast<CapsuleCollider*>(collider)->height = random.Range(1.0f, 4.0f);
        break;
    }
    collider->isTrigger = random.Value() < 0.5f;
    // Each collider has its own object and at most its own body, so the count below needs no rule
    // for pairs that share one.
    if (random.Value() < 0.3f) object->AddComponent<Rigidbody>();
    colliders.push_back(collider);
  }
  // The check below reads the shapes after this step, so it agrees with the sweep only as long as
  // the step leaves them where the sweep saw them.
  StepPhysics();
  size_t expected = 0;
  // Starting j at i + 1 takes each pair once and none with itself: 120 * 119 / 2 = 7140 pairs.
  for (size_t i = 0; i < colliders.size(); ++i)
    for (size_t j = i + 1; j < colliders.size(); ++j) {
      Collider& a = *colliders[i];
      Collider& b = *colliders[j];
      // The same rule as in the table test above: a trigger on either side, a body on either side,
      // and shapes that overlap.
      const bool reports = (a.isTrigger || b.isTrigger) && (a.AttachedRigidbody() || b.AttachedRigidbody()) &&
                           WorldShape::Overlap(a.GetWorldShape(), b.GetWorldShape());
      expected += reports;
      EXPECT_EQ(PhysicsWorld::For(world).IsOverlapping(a, b), reports)
          << a.GetObject().name << " " << b.GetObject().name;
    }
  // The pair checks cannot show a pair that is stored twice; the total does.
  EXPECT_EQ(PhysicsWorld::For(world).OverlapCount(), expected);
  EXPECT_GT(expected, 10u);  // the layout is dense enough to mean something
}

}  // namespace
}  // namespace qd::test
