#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "platform/nav/NavMeshObstacle.h"

namespace qd::test {
namespace {

// A pot in the middle of the floor, on the straight line between the agent and its goal.
class NavMeshObstacleTest : public ::testing::Test {
 protected:
  NavMeshObstacleTest() {
    pot = level.AddPot(0, 0, potSize);
    agent = level.AddAgent(start);
  }

  // Walks from `start` to `goal`; gives how near the agent's middle came to the pot.
  float WalkPast() {
    agent->Warp(start);
    EXPECT_TRUE(agent->SetDestination(goal));
    float closest = 100;
    level.Walk(*agent, 600, [&](const Vector3& p) {
      closest = std::min(closest, GapFromAbove(p, {0, 0.5f, 0}, potSize));
    });
    EXPECT_LT(NavTestLevel::FlatDistance(agent->GetTransform().GetPosition(), goal), 0.01f);
    return closest;
  }

  const Vector3 potSize{2, 1, 2};
  const Vector3 start{-6, 0, 0.2f};
  const Vector3 goal{6, 0, 0.2f};
  NavTestLevel level;
  NavMeshObstacle* pot = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshObstacleTest, PathsGoRoundTheWholePotAndThroughItOnceItIsSwitchedOff) {
  struct Case {
    std::string name;
    std::function<void(NavMeshObstacle&, bool)> switchOn;
  };
  const std::vector<Case> cases = {
      {"component", [](NavMeshObstacle& o, bool on) { o.SetEnabled(on); }},
      {"object", [](NavMeshObstacle& o, bool on) { o.GetObject().SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept off by an agent radius (0.4), give or take a little; then straight over its place.
    EXPECT_GT(WalkPast(), 0.35f);
    c.switchOn(*pot, false);
    EXPECT_EQ(WalkPast(), 0);
    c.switchOn(*pot, true);
    EXPECT_GT(WalkPast(), 0.35f);
  }
}

TEST_F(NavMeshObstacleTest, AnAgentOnItsWayReplansWhenThePotBreaks) {
  ASSERT_TRUE(agent->SetDestination(goal));
  const float roundabout = agent->remainingDistance;
  EXPECT_GT(roundabout, 12.3f);
  Step(level.world, 10);
  pot->SetEnabled(false);
  Step(level.world);
  // Now straight on from where it stands.
  EXPECT_NEAR(agent->remainingDistance, NavTestLevel::FlatDistance(agent->GetTransform().GetPosition(), goal), 0.02f);
}

// Probes of the mesh round one obstacle at the origin: closed points have no mesh under them.
TEST(NavMeshObstacleShape, ACylinderOrATurnedBoxClosesTheFloorWhereItStands) {
  struct Case {
    std::string name;
    std::function<void(NavMeshObstacle&)> shape;
    std::vector<Vector3> closed;
    std::vector<Vector3> open;
  };
  const auto longBox = [](float yaw) {
    return [yaw](NavMeshObstacle& o) {
      o.size = {8, 1, 0.4f};
      o.GetTransform().SetEulerAngles({0, yaw, 0});
    };
  };
  const std::vector<Case> cases = {
      // Widened by the agent radius: 1.4 across.
      {"cylinder",
       [](NavMeshObstacle& o) {
         o.shape = NavMeshObstacle::Shape::Cylinder;
         o.radius = 1;
       },
       {{0, 0, 0}, {1.1f, 0, 0}, {0, 0, -1.1f}},
       {{1.8f, 0, 0}, {0, 0, 1.8f}}},
      {"long box", longBox(0), {{3.5f, 0, 0}, {-3.5f, 0, 0.4f}}, {{0, 0, 1.2f}, {5, 0, 0}}},
      // Turned 45 degrees about y, its long side runs from (-x, +z) to (+x, -z).
      {"turned box", longBox(45), {{2, 0, -2}, {-2, 0, 2}}, {{2, 0, 2}, {-2, 0, -2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavTestLevel level;
    c.shape(*level.AddPot(0, 0, {1, 1, 1}));
    NavMesh* mesh = NavigationSystem::For(level.world).Mesh();
    ASSERT_NE(mesh, nullptr);
    const auto gap = [mesh](const Vector3& probe) {
      NavMesh::Point nearest;
      EXPECT_TRUE(mesh->FindNearest(probe, {3, 2, 3}, nearest));
      return NavTestLevel::FlatDistance(nearest.position, probe);
    };
    for (const Vector3& p : c.closed) EXPECT_GT(gap(p), 0.2f) << p.x << ", " << p.z;
    for (const Vector3& p : c.open) EXPECT_LT(gap(p), 0.01f) << p.x << ", " << p.z;
  }
}

}  // namespace
}  // namespace qd::test
