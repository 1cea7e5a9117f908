/*
 * Builds small worlds out of NavMeshSurface components and checks the mesh that NavigationSystem
 * makes from them. Each test fills in the surface fields first; the mesh can then be asked for at
 * once, without running a frame. The first test probes the mesh for points, while the other two
 * judge it by how an agent walks: in a straight line when no mesh could be built, and over or up
 * against a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"

namespace qd::test {
namespace {

// Every way of giving a floor of 20 x 20 around the origin at height 0 gives the same mesh.
TEST(NavMeshFloor, EveryFormOfFloorGivesTheSameWalkableSquare) {
  struct Case {
    std::string name;
    std::function<void(NavMeshSurface&)> shape;
  };
  const std::vector<Case> cases = {
      {"flat quad",
       [](NavMeshSurface& s) {
         s.size = {20, 0, 20};
       }},
      {"box with its top at 0",
       [](NavMeshSurface& s) {
         // The top face is at -0.5 + 1 / 2 = 0, level with the flat quad.
         s.center = {0, -0.5f, 0};
         s.size = {20, 1, 20};
       }},
      {"scaled and turned quad",
       [](NavMeshSurface& s) {
         // A side of 1 scaled by 20 gives 20, and a quarter turn maps the square onto itself.
         s.size = {1, 0, 1};
         s.GetTransform().localScale = {20, 1, 20};
         s.GetTransform().SetEulerAngles({0, 90, 0});
       }},
      {"mirrored box",
       [](NavMeshSurface& s) {
         s.size = {20, 1, 20};
         // A negative scale on one axis reverses the winding of the faces, which must not make the
         // top count as an underside.
         s.GetTransform().localScale = {-1, 1, 1};
         s.GetTransform().SetPosition({0, -0.5f, 0});
       }},
      {"triangles wound up",
       [](NavMeshSurface& s) {
         // Both triangles share the diagonal from (-10, -10) to (10, 10). The next case lists the
         // same corners in the opposite order, so the winding must not decide what is walkable.
         s.triangles = {{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}}, {{-10, 0, -10}, {10, 0, 10}, {10, 0, -10}}};
       }},
      {"triangles wound down",
       [](NavMeshSurface& s) {
         s.triangles = {{{-10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    NavMeshSurface* surface = world.CreateObject("Floor")->AddComponent<NavMeshSurface>();
    c.shape(*surface);
    NavMesh* mesh = NavigationSystem::For(world).Mesh();
    ASSERT_NE(mesh, nullptr);
    NavMesh::Point point;
    ASSERT_TRUE(mesh->FindNearest({3, 0, -4}, {0.5f, 1, 0.5f}, point));
    EXPECT_LT(NavTestLevel::FlatDistance(point.position, {3, 0, -4}), 1e-4f);
    EXPECT_NEAR(point.position.y, 0, 0.02f);
    // The edges lie an agent radius or so inside the floor's.
    for (const Vector3& far : {Vector3{30, 0, 0}, Vector3{-30, 0, 0}, Vector3{0, 0, 30}, Vector3{0, 0, -30}}) {
      // The nearest point to a place 30 units out is on the mesh's rim, so the larger of |x| and
      // |z| tells how far the mesh reaches: 10 - 0.4 = 9.6.
      ASSERT_TRUE(mesh->FindNearestAnywhere(far, point));
      EXPECT_NEAR(std::max(std::fabs(point.position.x), std::fabs(point.position.z)), 9.6f, 0.25f);
    }
  }
}

TEST(NavMeshFloor, FloorsTooLargeForTheMeshAreAnErrorLineAndAgentsWalkStraight) {
  // The larger ones overflow a grid counted in 32-bit cells: the span is checked before that.
  for (const Vector3& size : {Vector3{100000, 0, 10}, Vector3{2.2e8f, 0, 2.2e8f}, Vector3{1e30f, 0, 1e30f},
                              Vector3{3e38f, 0, 10}}) {
    World world;
    LogCapture log;
    world.CreateObject("Plain")->AddComponent<NavMeshSurface>()->size = size;
    NavMeshAgent* agent = world.CreateObject("Walker")->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    // The failed build is logged before a frame has run, and once only.
    ASSERT_EQ(log.Count(LogType::Error), 1u) << size.x;
    EXPECT_NE(log.entries.front().message.find("navigation mesh"), std::string::npos) << log.entries.front().message;
    EXPECT_EQ(NavigationSystem::For(world).Mesh(), nullptr) << size.x;
    Step(world, 120);
    EXPECT_NEAR(agent->GetTransform().GetPosition().x, 3, 1e-4f);
  }
}

TEST(NavMeshFloor, AStepUpToTheClimbIsWalkedAndAHigherOneIsNot) {
  struct Case {
    float step;
    bool walked;
  };
  for (const Case& c : std::vector<Case>{{0.3f, true}, {0.8f, false}}) {
    SCOPED_TRACE(testing::Message() << "step " << c.step);
    NavTestLevel level;
    // A raised platform on the far half of the floor.
    NavMeshSurface* platform = level.world.CreateObject("Platform")->AddComponent<NavMeshSurface>();
    // Half the step as the middle and the whole step as the height put the underside at 0 and the
    // top at `step`. The platform spans x from 0 to 10, so the agent meets its edge at x = 0.
    platform->center = {5, c.step / 2, 0};
    platform->size = {10, c.step, 20};
    NavMeshAgent* agent = level.AddAgent({-5, 0, 0});
    // The goal lies on the platform's top in both cases and is accepted in both, even where the
    // agent cannot climb to it.
    ASSERT_TRUE(agent->SetDestination({6, c.step, 0}));
    level.Walk(*agent, 600);
    const Vector3 at = agent->GetTransform().GetPosition();
    EXPECT_EQ(NavTestLevel::FlatDistance(at, {6, 0, 0}) < 0.01f, c.walked) << at.x;
    if (c.walked) {
      EXPECT_NEAR(at.y, c.step, 0.02f);
    }
  }
}

}  // namespace
}  // namespace qd::test
