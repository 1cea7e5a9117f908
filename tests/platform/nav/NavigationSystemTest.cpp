#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "platform/EngineTypes.h"
#include "platform/data/SceneLoader.h"
#include "platform/nav/NavigationSystem.h"

namespace qd::test {
namespace {

// Level scenes as files: two floors far apart (a quad, and a square of triangles with a wall),
// a scene without any floor, and one whose triangle lacks a coordinate.
constexpr const char* levelA = R"({"format": 1, "objects": [
  {"name": "Ground", "components": [{"type": "NavMeshSurface", "fields": {"size": [20, 0, 20]}}]}
]})";
constexpr const char* levelB = R"({"format": 1, "objects": [
  {"name": "Ground", "transform": {"position": [100, 0, 0]}, "components": [{"type": "NavMeshSurface", "fields": {
    "triangles": [[[-5, 0, -5], [5, 0, -5], [5, 0, 5]], [[-5, 0, -5], [5, 0, 5], [-5, 0, 5]]]}}]},
  {"name": "Pillar", "transform": {"position": [100, 1, 0]}, "components": [{"type": "NavMeshWall", "fields": {"size": [2, 2, 2]}}]}
]})";
constexpr const char* noFloor = R"({"format": 1, "objects": [{"name": "Lamp"}]})";
constexpr const char* broken = R"({"format": 1, "objects": [
  {"name": "Ground", "components": [{"type": "NavMeshSurface", "fields": {
    "triangles": [[[0, 0, 0], [1, 0], [0, 0, 1]]]}}]}
]})";

class NavigationSceneTest : public ::testing::Test {
 protected:
  NavigationSceneTest() {
    RegisterEngineTypes();
    std::filesystem::create_directories(content / "scenes");
    const std::pair<const char*, const char*> files[] = {
        {"LevelA", levelA}, {"LevelB", levelB}, {"NoFloor", noFloor}, {"Broken", broken}};
    for (const auto& [name, text] : files)
      std::ofstream(content / "scenes" / (std::string(name) + ".scene.json")) << text;
    world.SetSceneBuilder(loader.Builder());
    // The hero of the persistent scene, there before any level.
    hero = world.CreateObject("Hero")->AddComponent<NavMeshAgent>();
  }
  ~NavigationSceneTest() override { std::filesystem::remove_all(content); }

  NavigationSystem& Navigation() { return NavigationSystem::For(world); }
  // Whether the mesh has a point within half a unit of (x, 0, z).
  bool Walkable(float x, float z) {
    NavMesh* mesh = Navigation().Mesh();
    NavMesh::Point point;
    return mesh != nullptr && mesh->FindNearest({x, 0, z}, {0.5f, 1, 0.5f}, point);
  }

  const std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("qd-nav-scene-" + std::to_string(::getpid()));
  SceneLoader loader{content};
  World world;
  NavMeshAgent* hero = nullptr;
};

TEST_F(NavigationSceneTest, TheMeshCoversTheFloorsOfEveryLoadedSceneAndFollowsLoadsAndUnloads) {
  // No floor yet: the hero walks in a straight line.
  EXPECT_EQ(Navigation().Mesh(), nullptr);
  EXPECT_TRUE(hero->IsOnNavMesh());
  ASSERT_TRUE(hero->SetDestination({0, 0, 1}));
  Step(world, 120);
  EXPECT_NEAR(hero->GetTransform().GetPosition().z, 1, 1e-4f);

  world.LoadSceneAdditive("LevelA");
  Step(world);
  EXPECT_EQ(Navigation().BuildCount(), 1);
  EXPECT_TRUE(Walkable(0, 0));
  EXPECT_FALSE(Walkable(100, 3));

  world.LoadSceneAdditive("LevelB");
  world.LoadSceneAdditive("NoFloor");
  Step(world);
  EXPECT_EQ(Navigation().BuildCount(), 2);
  EXPECT_TRUE(Walkable(0, 0));
  EXPECT_TRUE(Walkable(100, 3));
  EXPECT_FALSE(Walkable(100, 0));  // under the pillar

  // A scene without floors comes and goes without a build.
  world.UnloadScene("NoFloor");
  Step(world);
  EXPECT_EQ(Navigation().BuildCount(), 2);

  // The next level replaces this one as the game does it: the old one goes at the end of a
  // frame, the new one comes at the start of the next, and the mesh is built once.
  ASSERT_TRUE(hero->Warp({0, 0, 0}));
  const int before = Navigation().BuildCount();
  world.UnloadScene("LevelA");
  world.UnloadScene("LevelB");
  Step(world);
  world.LoadSceneAdditive("LevelA");
  Step(world);
  EXPECT_EQ(Navigation().BuildCount(), before + 1);
  EXPECT_TRUE(Walkable(0, 0));
  EXPECT_FALSE(Walkable(100, 3));

  // The hero stood on that level's floor; on the next one it is off the mesh until warped there.
  EXPECT_TRUE(hero->IsOnNavMesh());
  world.UnloadScene("LevelA");
  Step(world);
  world.LoadSceneAdditive("LevelB");
  Step(world);
  EXPECT_FALSE(hero->IsOnNavMesh());
  EXPECT_FALSE(hero->SetDestination({1, 0, 0}));
  EXPECT_TRUE(hero->Warp({102, 0, 3}));
  EXPECT_TRUE(hero->SetDestination({103, 0, 3}));

  // Every floor gone: straight lines again.
  world.UnloadScene("LevelB");
  Step(world);
  EXPECT_EQ(Navigation().Mesh(), nullptr);
  EXPECT_TRUE(hero->IsOnNavMesh());
}

TEST_F(NavigationSceneTest, ABrokenTriangleIsOneErrorLineNamingTheFileAndThePlace) {
  LogCapture log;
  world.LoadSceneAdditive("Broken");
  Step(world);
  ASSERT_EQ(log.Count(LogType::Error), 1u);
  const std::string& line = log.entries.front().message;
  EXPECT_NE(line.find("Broken.scene.json"), std::string::npos) << line;
  EXPECT_NE(line.find("'Ground'"), std::string::npos) << line;
  EXPECT_NE(line.find("NavMeshSurface.triangles[0][1]"), std::string::npos) << line;
  EXPECT_EQ(world.FindScene("Broken"), nullptr);
  EXPECT_EQ(Navigation().Mesh(), nullptr);
}

}  // namespace
}  // namespace qd::test
