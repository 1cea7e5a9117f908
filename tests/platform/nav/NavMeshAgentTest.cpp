#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include "common/Recorder.h"
#include "platform/core/World.h"

namespace qd::test {
namespace {

class NavMeshAgentTest : public ::testing::Test {
 protected:
  NavMeshAgentTest() {
    object = world.CreateObject("Walker");
    agent = object->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->acceleration = 8;
  }
  Vector3 Position() const { return object->GetTransform().GetPosition(); }

  World world;
  Object* object = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, AcceleratesToItsSpeedAndStopsAtTheDestination) {
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  EXPECT_FLOAT_EQ(agent->remainingDistance, 10);
  Step(world);
  // One frame of acceleration: 8 * 1/60 world units per second.
  EXPECT_NEAR(agent->GetVelocity().x, 8.0f / 60, 1e-5f);
  Step(world, 60);
  EXPECT_NEAR(agent->GetVelocity().Magnitude(), 4, 1e-4f);
  EXPECT_GT(Position().x, 2);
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
  EXPECT_NEAR(Position().z, 4.5f, 1e-4f);
}

TEST_F(NavMeshAgentTest, StoppedOrPausedItDoesNotMove) {
  agent->SetDestination({10, 0, 0});
  Step(world, 30);
  agent->isStopped = true;
  Step(world, 60);
  const Vector3 held = Position();
  Step(world, 10);
  EXPECT_EQ(Position(), held);
  agent->isStopped = false;
  world.time.timeScale = 0;
  Step(world, 10);
  EXPECT_EQ(Position(), held);
  world.time.timeScale = 1;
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
  Step(world, 20);
  EXPECT_EQ(Position(), (Vector3{-3, 0, 2}));
}

TEST_F(NavMeshAgentTest, ADisabledAgentTakesNoDestinationAndStandsOffTheMesh) {
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({1, 0, 0}));
  Step(world, 10);
  EXPECT_EQ(Position(), Vector3::Zero());
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
  agent->SetDestination({1, 0, 0});
  agent->ResetPath();
  Step(world, 10);
  EXPECT_EQ(Position(), Vector3::Zero());
}

TEST(NavMeshAgentStage, TwoAgentsInOneWorldMoveOnceAFrame) {
  World world;
  auto* a = world.CreateObject("A")->AddComponent<NavMeshAgent>();
  auto* b = world.CreateObject("B")->AddComponent<NavMeshAgent>();
  for (NavMeshAgent* agent : {a, b}) {
    agent->acceleration = 1000;
    agent->speed = 6;
    agent->SetDestination({100, 0, 0});
  }
  Step(world, 10);
  // 6 units per second for 1/6 s, less the first frames of speeding up.
  EXPECT_NEAR(a->GetTransform().GetPosition().x, 1.0f, 0.05f);
  EXPECT_EQ(a->GetTransform().GetPosition(), b->GetTransform().GetPosition());
}

}  // namespace
}  // namespace qd::test
