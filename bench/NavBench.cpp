// Navigation: building a level's mesh (a 40 x 40 floor with a dozen walls), and one frame of
// 200 agents that each get a fresh destination, against Detour's own path query (nearest
// polygons, path, straight path) on the same mesh for the same 200 start and end points.
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/nav/DetourNavMesh.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWall.h"
#include "platform/nav/NavigationSystem.h"

namespace qd {
namespace {

constexpr int kAgents = 200;
constexpr float kFrame = 1.0f / 60;

struct WallPlace {
  Vector3 middle;
  Vector3 size;
};

// Three rows of four walls, every other one turned across.
std::vector<WallPlace> Walls() {
  std::vector<WallPlace> walls;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) {
      const bool across = (row + column) % 2 == 1;
      walls.push_back({{-13.5f + 9.0f * static_cast<float>(column), 1, -11 + 11.0f * static_cast<float>(row)},
                       across ? Vector3{0.5f, 2, 6} : Vector3{6, 2, 0.5f}});
    }
  return walls;
}

NavMeshBuilder::Box AxisBox(const Vector3& middle, const Vector3& size) {
  NavMeshBuilder::Box box;
  for (int i = 0; i < 8; ++i)
    box[static_cast<size_t>(i)] =
        middle + Vector3{(i & 1) ? size.x / 2 : -size.x / 2, (i & 2) ? size.y / 2 : -size.y / 2,
                         (i & 4) ? size.z / 2 : -size.z / 2};
  return box;
}

void BM_BuildLevelMesh(benchmark::State& state) {
  NavMeshBuilder builder;
  builder.AddFloorTriangle({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20});
  builder.AddFloorTriangle({-20, 0, -20}, {20, 0, 20}, {20, 0, -20});
  for (const WallPlace& wall : Walls()) builder.AddWallBox(AxisBox(wall.middle, wall.size));
  int polys = 0;
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<NavMesh> mesh = builder.Build(error);
    if (!mesh) {
      state.SkipWithError(error.c_str());
      return;
    }
    polys = mesh->PolyCount();
    benchmark::DoNotOptimize(mesh.get());
  }
  state.counters["polys"] = polys;
}
BENCHMARK(BM_BuildLevelMesh)->Unit(benchmark::kMillisecond);

// The level as scene objects, 200 agents on it, and 200 start and end points on its mesh
// drawn from a seeded source.
class Level {
 public:
  Level() {
    world.CreateObject("Floor")->AddComponent<NavMeshSurface>()->size = {40, 0, 40};
    for (const WallPlace& place : Walls()) {
      Object* object = world.CreateObject("Wall");
      object->GetTransform().SetPosition(place.middle);
      object->AddComponent<NavMeshWall>()->size = place.size;
    }
    mesh = NavigationSystem::For(world).Mesh();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-19, 19);
    auto onMesh = [&] {
      NavMesh::Point point;
      while (!mesh->FindNearest({across(random), 0, across(random)}, {0.5f, 1, 0.5f}, point)) {
      }
      return point.position;
    };
    for (int i = 0; i < kAgents; ++i) {
      starts.push_back(onMesh());
      ends.push_back(onMesh());
      NavMeshAgent* agent = world.CreateObject("Walker")->AddComponent<NavMeshAgent>();
      agent->Warp(starts.back());
      agents.push_back(agent);
    }
  }

  // Back to the start points; not part of what is measured.
  void Reset() {
    for (int i = 0; i < kAgents; ++i) agents[static_cast<size_t>(i)]->Warp(starts[static_cast<size_t>(i)]);
  }

  // One game frame: each agent is sent to its end point, then the world steps.
  void Frame() {
    for (int i = 0; i < kAgents; ++i) agents[static_cast<size_t>(i)]->SetDestination(ends[static_cast<size_t>(i)]);
    world.Frame(kFrame);
  }

  // What Detour alone does for the same journeys.
  int DetourQueries() const {
    // The desktop's mesh is Detour's own.
    const auto& detour = static_cast<const DetourNavMesh&>(*mesh);
    const dtNavMeshQuery& query = detour.Query();
    const float extents[3] = {2, 4, 2};
    int corners = 0;
    for (int i = 0; i < kAgents; ++i) {
      const Vector3& s = starts[static_cast<size_t>(i)];
      const Vector3& e = ends[static_cast<size_t>(i)];
      const float start[3] = {s.x, s.y, s.z};
      const float end[3] = {e.x, e.y, e.z};
      dtPolyRef startRef = 0;
      dtPolyRef endRef = 0;
      float startAt[3];
      float endAt[3];
      query.findNearestPoly(start, extents, &detour.Filter(), &startRef, startAt);
      query.findNearestPoly(end, extents, &detour.Filter(), &endRef, endAt);
      dtPolyRef path[256];
      int count = 0;
      query.findPath(startRef, endRef, startAt, endAt, &detour.Filter(), path, &count, 256);
      float straight[256 * 3];
      int straightCount = 0;
      query.findStraightPath(startAt, endAt, path, count, straight, nullptr, nullptr, &straightCount, 256);
      corners += straightCount;
    }
    return corners;
  }

  World world;
  NavMesh* mesh = nullptr;
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector3> starts;
  std::vector<Vector3> ends;
};

void BM_FrameOf200AgentsWithFreshDestinations(benchmark::State& state) {
  Level level;
  for (auto _ : state) {
    state.PauseTiming();
    level.Reset();
    state.ResumeTiming();
    level.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_FrameOf200AgentsWithFreshDestinations)->Unit(benchmark::kMicrosecond);

void BM_DetourPathQueriesFor200Journeys(benchmark::State& state) {
  Level level;
  int corners = 0;
  for (auto _ : state) corners = level.DetourQueries();
  state.counters["corners"] = corners;
  state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_DetourPathQueriesFor200Journeys)->Unit(benchmark::kMicrosecond);

// Both in turn, each timed on its own: "ratio" is our frame over Detour's queries alone.
void BM_AgentFrameToDetourRatio(benchmark::State& state) {
  Level level;
  using Clock = std::chrono::steady_clock;
  double layerSeconds = 0;
  double detourSeconds = 0;
  for (auto _ : state) {
    level.Reset();
    const auto t0 = Clock::now();
    level.Frame();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(level.DetourQueries());
    const auto t2 = Clock::now();
    layerSeconds += std::chrono::duration<double>(t1 - t0).count();
    detourSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["layer_us"] = layerSeconds / n * 1e6;
  state.counters["detour_us"] = detourSeconds / n * 1e6;
  state.counters["ratio"] = detourSeconds > 0 ? layerSeconds / detourSeconds : 0;
}
BENCHMARK(BM_AgentFrameToDetourRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qd
