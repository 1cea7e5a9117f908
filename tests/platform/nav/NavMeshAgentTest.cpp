/*
 * Drives navigation agents frame by frame and checks where they end up, how fast they go and when
 * they hold still. The first group runs in a world without a floor, where an agent heads straight
 * for its destination; the second builds a NavTestLevel, where paths follow the mesh and points
 * are snapped to it. Tests set a destination, advance the world with Step or Walk at 60 frames per
 * second and then read the position, velocity and path state. Expected distances follow from
 * speed, acceleration and the number of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

namespace qd::test {
namespace {

// --- a world without any floor: straight lines over open ground ----------------------------

class NavMeshAgentTest : public ::testing::Test {
 protected:
  // With these values full speed takes 4 / 8 = 0.5 seconds, or 30 frames, which the frame counts
  // in the tests rely on.
  NavMeshAgentTest() {
    object = world.CreateObject("Walker");
    agent = object->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->acceleration = 8;
  }
  Vector3 Position() const { return object->GetTransform().GetPosition(); }

  World world;
  // Both pointers come from world and are never deleted by the tests, so they may be used only
  // while world lives.
  Object* object = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, AcceleratesToItsSpeedAndStopsAtTheDestination) {
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  // The distance is known as soon as the destination is accepted, before any frame has run.
  EXPECT_FLOAT_EQ(agent->remainingDistance, 10);
  Step(world);
  // One frame of acceleration: 8 * 1/60 world units per second.
  EXPECT_NEAR(agent->GetVelocity().x, 8.0f / 60, 1e-5f);
  Step(world, 60);
  EXPECT_NEAR(agent->GetVelocity().Magnitude(), 4, 1e-4f);
  EXPECT_GT(Position().x, 2);
  // The trip needs about three seconds: half a second of speeding up over 1 unit, then 9 units at
  // speed 4. The 301 frames in total leave it about two seconds to spare.
  Step(world, 240);
  EXPECT_NEAR(Position().x, 10, 1e-4f);
  EXPECT_EQ(agent->GetVelocity().Magnitude(), 0);
  EXPECT_NEAR(agent->remainingDistance, 0, 1e-4f);
  // Facing where it went.
  EXPECT_NEAR(object->GetTransform().Forward().x, 1, 1e-3f);
}

TEST_F(NavMeshAgentTest, StopsShortByTheStoppingDistance) {
  agent->stoppingDistance = 1.5f;
  agent->SetDestination({0, 0, 6});
  Step(world, 300);
  // The agent halts 1.5 short of 6.
  EXPECT_NEAR(Position().z, 4.5f, 1e-4f);
}

TEST_F(NavMeshAgentTest, StoppedOrPausedItDoesNotMove) {
  agent->SetDestination({10, 0, 0});
  Step(world, 30);
  agent->isStopped = true;
  Step(world, 60);
  // The position is taken after 60 stopped frames, so this checks that the agent stays put, not
  // how quickly it halts.
  const Vector3 held = Position();
  Step(world, 10);
  EXPECT_EQ(Position(), held);
  agent->isStopped = false;
  // The frames still run but no game time passes, so the agent must not move although it is no
  // longer stopped.
  world.time.timeScale = 0;
  Step(world, 10);
  EXPECT_EQ(Position(), held);
  world.time.timeScale = 1;
  // No new destination is set, so moving on shows that the path outlived both the stop and the
  // pause.
  Step(world, 10);
  EXPECT_GT(Position().x, held.x);
}

TEST_F(NavMeshAgentTest, WarpDropsThePathAndTheVelocity) {
  agent->SetDestination({10, 0, 0});
  Step(world, 20);
  EXPECT_TRUE(agent->Warp({-3, 0, 2}));
  EXPECT_EQ(Position(), (Vector3{-3, 0, 2}));
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->GetVelocity().Magnitude(), 0);
  // More frames make sure that nothing is left of the old path, which would pull the agent back
  // towards x = 10.
  Step(world, 20);
  EXPECT_EQ(Position(), (Vector3{-3, 0, 2}));
}

TEST_F(NavMeshAgentTest, ADisabledAgentTakesNoDestinationAndStandsOffTheMesh) {
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  // A refused destination returns false and leaves nothing behind for the frames that follow.
  EXPECT_FALSE(agent->SetDestination({1, 0, 0}));
  Step(world, 10);
  EXPECT_EQ(Position(), Vector3::Zero());
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
  agent->SetDestination({1, 0, 0});
  // The path is dropped before a frame has used it, so the agent must not move at all.
  agent->ResetPath();
  Step(world, 10);
  EXPECT_EQ(Position(), Vector3::Zero());
}

TEST(NavMeshAgentStage, TwoAgentsInOneWorldMoveOnceAFrame) {
  World world;
  auto* a = world.CreateObject("A")->AddComponent<NavMeshAgent>();
  auto* b = world.CreateObject("B")->AddComponent<NavMeshAgent>();
  for (NavMeshAgent* agent : {a, b}) {
    // At 1000 / 60, almost 17 units per second gained in a frame, the speed of 6 is reached
    // practically at once.
    agent->acceleration = 1000;
    agent->speed = 6;
    agent->SetDestination({100, 0, 0});
  }
  // If each agent's update moved all agents in the world, two agents would cover about 2 units
  // here instead of 1.
  Step(world, 10);
  // 6 units per second for 1/6 s, less the first frames of speeding up.
  EXPECT_NEAR(a->GetTransform().GetPosition().x, 1.0f, 0.05f);
  EXPECT_EQ(a->GetTransform().GetPosition(), b->GetTransform().GetPosition());
}

// --- on a floor: along the navigation mesh ---------------------------------------------------

class NavMeshAgentOnFloorTest : public ::testing::Test {
 protected:
  NavTestLevel level;
};

TEST(NavMeshAgentRoundAWall, WalksRoundItWithoutEnteringItAndArrives) {
  // Across the middle of the floor, open at both ends; a low one too, that a step would clear.
  for (float height : {2.0f, 0.3f}) {
    SCOPED_TRACE(testing::Message() << "wall " << height << " high");
    // Each height gets a new level, so that the second wall does not stand on top of the first.
    NavTestLevel level;
    // The wall is centred at half its height, so it stands on the floor and covers x from -6 to 6.
    const Vector3 wallMiddle{0, height / 2, 0};
    const Vector3 wallSize{12, height, 1};
    level.AddWall(wallMiddle.x, wallMiddle.z, wallSize);
    NavMeshAgent* agent = level.AddAgent({1, 0, -5});
    // Starting at x = 1 makes the end at +6 the nearer one. Even two straight legs through {6.4,
    // 0, 0} measure about 14.7.
    ASSERT_TRUE(agent->SetDestination({1, 0, 5}));
    // Round the nearer end, past x = 6.4: well over the straight 10.
    EXPECT_GT(agent->remainingDistance, 14);
    // Starts above any gap possible near the wall, so the first position seen replaces it.
    float closest = 100;
    level.Walk(*agent, 600,
               [&](const Vector3& p) { closest = std::min(closest, GapFromAbove(p, wallMiddle, wallSize)); });
    // Its middle keeps an agent radius (0.4) off the wall, give or take a little.
    EXPECT_GT(closest, 0.35f);
    // Height is left out of the arrival check because the mesh may lie slightly off the floor,
    // which the next check allows for.
    EXPECT_LT(NavTestLevel::FlatDistance(agent->GetTransform().GetPosition(), {1, 0, 5}), 0.01f);
    EXPECT_NEAR(agent->GetTransform().GetPosition().y, 0, 0.02f);
  }
}

TEST_F(NavMeshAgentOnFloorTest, WarpSnapsOntoTheMeshAndDropsThePath) {
  NavMeshAgent* agent = level.AddAgent({-3, 0, 2});
  ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
  Step(level.world, 20);
  // Without this the zero velocity after the warp would prove nothing.
  ASSERT_GT(agent->GetVelocity().Magnitude(), 0);

  // The target hangs 1.5 above the floor; the warp keeps x and z and drops the agent onto the
  // mesh.
  EXPECT_TRUE(agent->Warp({3, 1.5f, -4}));
  const Vector3 landed = agent->GetTransform().GetPosition();
  EXPECT_NEAR(landed.x, 3, 1e-4f);
  EXPECT_NEAR(landed.z, -4, 1e-4f);
  EXPECT_NEAR(landed.y, 0, 0.02f);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->GetVelocity().Magnitude(), 0);
  EXPECT_TRUE(agent->IsOnNavMesh());
  Step(level.world, 20);
  EXPECT_EQ(agent->GetTransform().GetPosition(), landed);

  // Far from any floor it stands where it was put, off the mesh, and walks nowhere.
  EXPECT_FALSE(agent->Warp({40, 0, 0}));
  EXPECT_EQ(agent->GetTransform().GetPosition(), (Vector3{40, 0, 0}));
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  Step(level.world, 10);
  EXPECT_EQ(agent->GetTransform().GetPosition(), (Vector3{40, 0, 0}));

  EXPECT_TRUE(agent->Warp({0, 0, 0}));
  EXPECT_TRUE(agent->SetDestination({2, 0, 0}));
}

TEST_F(NavMeshAgentOnFloorTest, ADestinationOffTheMeshBecomesTheNearestPointOnIt) {
  struct Case {
    Vector3 asked;
    Vector3 nearest;  // x and z; the mesh ends about an agent radius inside the floor's edge
    float tolerance;
  };
  const std::vector<Case> cases = {
      {{30, 0, 0}, {9.6f, 0, 0}, 0.25f},
      {{-14, 0, 3}, {-9.6f, 0, 3}, 0.25f},
      {{25, 0, -25}, {9.6f, 0, -9.6f}, 0.6f},  // the mesh's corner is cut off a little
      {{2, 6, 1}, {2, 0, 1}, 1e-4f},           // above the floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "asked " << c.asked.x << ", " << c.asked.y << ", " << c.asked.z);
    NavMeshAgent* agent = level.AddAgent({0, 0, 0});
    ASSERT_TRUE(agent->SetDestination(c.asked));
    // The agent reports the snapped point and not the one asked for, and the arrival below is
    // measured against it.
    const Vector3 end = agent->GetDestination();
    EXPECT_LT(NavTestLevel::FlatDistance(end, c.nearest), c.tolerance);
    level.Walk(*agent, 600);
    EXPECT_LT(NavTestLevel::FlatDistance(agent->GetTransform().GetPosition(), end), 0.01f);
    // The cases share one level, so each agent is removed before the next one walks.
    level.world.Destroy(&agent->GetObject());
  }
}

TEST_F(NavMeshAgentOnFloorTest, ReachesItsSpeedAfterSpeedOverAccelerationSeconds) {
  struct Case {
    float speed;
    float acceleration;
  };
  for (const Case& c : std::vector<Case>{{4, 8}, {6, 12}, {3, 2}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", acceleration " << c.acceleration);
    NavMeshAgent* agent = level.AddAgent({-9, 0, -1}, c.speed, c.acceleration);
    ASSERT_TRUE(agent->SetDestination({9, 0, -1}));
    // Speed over acceleration is in seconds: 4 / 8 gives 30 frames and 3 / 2 gives 90.
    const int frames = static_cast<int>(std::lround(c.speed / c.acceleration * 60));
    Step(level.world, frames / 2);
    // Speed grows evenly, so half the frames give half the speed.
    EXPECT_NEAR(agent->GetVelocity().Magnitude(), c.speed / 2, 1e-3f);
    // Subtracting, instead of halving again, keeps the total right for an odd number of frames.
    Step(level.world, frames - frames / 2);
    EXPECT_NEAR(agent->GetVelocity().Magnitude(), c.speed, 1e-3f);
    // Speeding up covers speed² / (2 acceleration), give or take the frames' steps.
    const float sped = c.speed * c.speed / (2 * c.acceleration);
    // The start at x = -9 is added back. For speed 4 and acceleration 8 the distance is 16 / 16 =
    // 1; moving in 30 steps shifts it by about a thirtieth, within the 5% allowed.
    EXPECT_NEAR(agent->GetTransform().GetPosition().x + 9, sped, sped * 0.05f);
    Step(level.world, 20);
    // After 20 more frames the speed must hold at its limit and not go on growing.
    EXPECT_NEAR(agent->GetVelocity().Magnitude(), c.speed, 1e-3f);
    EXPECT_NEAR(agent->GetVelocity().z, 0, 1e-4f);
    level.world.Destroy(&agent->GetObject());
  }
}

TEST_F(NavMeshAgentOnFloorTest, FrozenAgentsHoldStillAndWalkOnWhenReleased) {
  struct Case {
    std::string name;
    // The same function freezes when the flag is true and releases when it is false.
    std::function<void(World&, NavMeshAgent&, bool)> freeze;
  };
  const std::vector<Case> cases = {
      {"time scale 0", [](World& w, NavMeshAgent&, bool on) { w.time.timeScale = on ? 0.0f : 1.0f; }},
      {"stopped", [](World&, NavMeshAgent& a, bool on) { a.isStopped = on; }},
      {"disabled", [](World&, NavMeshAgent& a, bool on) { a.SetEnabled(!on); }},
      {"object inactive", [](World&, NavMeshAgent& a, bool on) { a.GetObject().SetActive(!on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A level for each case keeps a changed time scale or a parked agent out of the next one.
    NavTestLevel fresh;
    NavMeshAgent* agent = fresh.AddAgent({-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Step(fresh.world, 20);
    c.freeze(fresh.world, *agent, true);
    const Vector3 held = agent->GetTransform().GetPosition();
    Step(fresh.world, 30);
    EXPECT_EQ(agent->GetTransform().GetPosition(), held);
    // Freezing must not cost the agent its path; after the release it walks on without a new
    // destination.
    EXPECT_TRUE(agent->HasPath());
    c.freeze(fresh.world, *agent, false);
    Step(fresh.world, 10);
    EXPECT_GT(agent->GetTransform().GetPosition().x, held.x);
    fresh.Walk(*agent, 600);
    EXPECT_LT(NavTestLevel::FlatDistance(agent->GetTransform().GetPosition(), {8, 0, 0}), 0.01f);
  }
}

TEST_F(NavMeshAgentOnFloorTest, StoppedItHasNoVelocityAndADisabledOneTakesNoDestination) {
  NavMeshAgent* agent = level.AddAgent({-8, 0, 0});
  agent->SetDestination({8, 0, 0});
  Step(level.world, 20);
  agent->isStopped = true;
  // One frame is enough for the velocity to be exactly zero, so stopping does not slow the agent
  // down gradually.
  Step(level.world);
  EXPECT_EQ(agent->GetVelocity().Magnitude(), 0);
  agent->isStopped = false;
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
  // The refused call leaves the earlier destination in place.
  EXPECT_EQ(agent->GetDestination().x, 8);
}

}  // namespace
}  // namespace qd::test
