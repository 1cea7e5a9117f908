/*
 * Keeps a world's navigation mesh in step with its surfaces, walls and obstacles, then moves its
 * agents. Changes only set dirty flags, and the work waits for the next call of Mesh, which Step
 * makes on each run. Mesh rebuilds the geometry first and cuts obstacles second, since a new mesh
 * starts without them. `revision` goes up when the mesh is replaced or a change of obstacles is
 * applied to it.
 */
#include "platform/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "platform/core/Failure.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWall.h"

namespace qd {
namespace {

template <class T>
void SweepEmpty(std::vector<Ref<T>>& refs) {
  std::erase_if(refs, [](const Ref<T>& ref) { return !ref; });
}

}  // namespace

NavigationSystem& NavigationSystem::For(World& world) {
  // Looking first keeps the stage from being added twice: only the call that creates the context
  // adds it.
  if (NavigationSystem* found = Find(world)) return *found;
  NavigationSystem* system = &world.Context<NavigationSystem>();
  world.AddStage(FrameStage::AfterTicks, [system](World& w) { system->Step(w); });
  return *system;
}

NavigationSystem* NavigationSystem::Find(const World& world) { return world.FindContext<NavigationSystem>(); }

void NavigationSystem::AddAgent(NavMeshAgent* agent) { agents.emplace_back(agent); }

void NavigationSystem::AddSurface(NavMeshSurface* surface) {
  surfaces.emplace_back(surface);
  geometryDirty = true;
}

void NavigationSystem::AddWall(NavMeshWall* wall) {
  walls.emplace_back(wall);
  geometryDirty = true;
}

void NavigationSystem::AddObstacle(NavMeshObstacle* obstacle) {
  obstacles.push_back({Ref<NavMeshObstacle>(obstacle), 0, {}});
  obstaclesDirty = true;
}

void NavigationSystem::SetSettings(const NavMeshBuilder::Settings& value) {
  settings = value;
  geometryDirty = true;
}

// Null when there is no floor or the build failed. The pointer holds only until a rebuild replaces
// the mesh.
NavMesh* NavigationSystem::Mesh() {
  if (geometryDirty) Rebuild();
  if (obstaclesDirty) CutObstacles();
  return mesh.get();
}

void NavigationSystem::Rebuild() {
  // Cleared before building, so a failed build is not tried again until something marks the
  // geometry dirty.
  geometryDirty = false;
  SweepEmpty(surfaces);
  SweepEmpty(walls);
  NavMeshBuilder builder(settings);
  std::vector<std::string> scenes;
  for (const Ref<NavMeshSurface>& surface : surfaces) {
    if (!surface->IsActiveAndEnabled() || surface->IsDestroyed()) continue;
    surface->AddTo(builder);
    const std::string& scene = surface->GetObject().GetScene().Name();
    if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) scenes.push_back(scene);
  }
  for (const Ref<NavMeshWall>& wall : walls)
    if (wall->IsActiveAndEnabled() && !wall->IsDestroyed()) wall->AddTo(builder);

  std::unique_ptr<NavMesh> fresh;
  if (builder.HasFloor()) {
    std::string error;
    fresh = builder.Build(error);
    if (!fresh) {
      std::string names;
      for (const std::string& scene : scenes) names += (names.empty() ? "'" : ", '") + scene + "'";
      Debug::LogError("The navigation mesh of scene " + names + " could not be built: " + error);
    }
  }
  if (!fresh && !mesh) return;  // still no mesh: nothing any agent planned on has changed
  // With no floor or a failed build `fresh` is null, and this drops the old mesh too.
  mesh = std::move(fresh);
  ++builds;
  ++revision;
  // The new mesh has no obstacles yet.
  for (ObstacleEntry& entry : obstacles) entry.id = 0;
  obstaclesDirty = true;
}

NavigationSystem::Cut NavigationSystem::CutOf(const NavMeshObstacle& obstacle) const {
  const Transform& transform = obstacle.GetTransform();
  const Vector3 scale = transform.GetLossyScale();
  const Vector3 middle = transform.TransformPoint(obstacle.center);
  // Down by a step, so an obstacle that stands on the floor reaches the mesh under it.
  const float below = settings.agentMaxClimb;
  Cut cut;
  cut.shape = obstacle.shape;
  if (obstacle.shape == NavMeshObstacle::Shape::Cylinder) {
    const float radius =
        std::fabs(obstacle.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z)) + settings.agentRadius;
    const float height = std::fabs(obstacle.height * scale.y);
    // The cylinder is placed by its base and full height: radius 0.5, height 2, scale 1 and the
    // default settings give radius 0.9, height 2.4 and a base 1.4 below the middle.
    cut.center = middle - Vector3{0, height / 2 + below, 0};
    cut.extent = {radius, height + below, radius};
    return cut;
  }
  const Vector3 forward = transform.GetRotation() * Vector3::Forward();
  // Only the heading counts and a tilt is dropped; a forward along +x gives 90.
  cut.yaw = std::atan2(forward.x, forward.z) * 180 / std::numbers::pi_v<float>;
  // The box is placed by its middle and half extents: a box 1 high with its middle at y 0.5 and a
  // climb of 0.4 gets middle 0.3 and half height 0.7, so it spans -0.4 to 1 and its top stays put.
  cut.center = middle - Vector3{0, below / 2, 0};
  cut.extent = {std::fabs(obstacle.size.x * scale.x) / 2 + settings.agentRadius,
                std::fabs(obstacle.size.y * scale.y) / 2 + below / 2,
                std::fabs(obstacle.size.z * scale.z) / 2 + settings.agentRadius};
  return cut;
}

// Callers compare with the cut last made, not with the last frame, so slow drift adds up: at
// 0.0004 a step, the third step passes 0.001.
bool NavigationSystem::Same(const Cut& a, const Cut& b) {
  constexpr float tolerance = 0.001f;
  return a.shape == b.shape && Vector3::Distance(a.center, b.center) <= tolerance &&
         Vector3::Distance(a.extent, b.extent) <= tolerance && std::fabs(a.yaw - b.yaw) <= 0.01f;
}

bool NavigationSystem::Placeable(const Cut& cut) {
  // Beyond this a shape is a mistake, and Detour's tile arithmetic would overflow on it.
  constexpr float limit = 1e6f;
  // The test is written as "not less than" so that NaN, which fails the comparison, is refused
  // too.
  for (float v : {cut.center.x, cut.center.y, cut.center.z, cut.extent.x, cut.extent.y, cut.extent.z, cut.yaw})
    if (!(std::fabs(v) < limit)) return false;
  return true;
}

void NavigationSystem::CutObstacles() {
  obstaclesDirty = false;
  if (!mesh) return;
  bool changed = false;
  for (ObstacleEntry& entry : obstacles) {
    const NavMeshObstacle* obstacle = entry.obstacle.Get();
    const Cut cut = obstacle != nullptr ? CutOf(*obstacle) : Cut{};
    const bool wanted = obstacle != nullptr && !obstacle->IsDestroyed() && obstacle->IsBlocking() && Placeable(cut);
    // A moved obstacle is removed here and, its id now being 0, added again below in the same
    // pass.
    if (entry.id != 0 && (!wanted || !Same(cut, entry.cut))) {
      mesh->RemoveObstacle(entry.id);
      entry.id = 0;
      changed = true;
    }
    if (!wanted || entry.id != 0) continue;
    entry.id = cut.shape == NavMeshObstacle::Shape::Cylinder
                   ? mesh->AddCylinderObstacle(cut.center, cut.extent.x, cut.extent.y)
                   : mesh->AddBoxObstacle(cut.center, cut.extent, cut.yaw);
    entry.cut = cut;
    changed = changed || entry.id != 0;
    // A refused obstacle keeps id 0, so Step finds it wanted but uncut and has it tried again; the
    // flag keeps the log to one message.
    if (entry.id == 0 && !obstacleLimitReported) {
      obstacleLimitReported = true;
      Debug::LogError("Navigation obstacle on '" + obstacle->GetObject().name +
                      "' does not block: the mesh holds at most " + std::to_string(settings.maxObstacles) +
                      " obstacles");
    }
  }
  // An entry goes only when its component is gone; one that is switched off stays, ready to be cut
  // again.
  std::erase_if(obstacles, [](const ObstacleEntry& entry) { return entry.id == 0 && !entry.obstacle; });
  if (changed && mesh->ApplyObstacles()) ++revision;
}

void NavigationSystem::Step(World& world) {
  if (mesh) {
    // Obstacles whose object moved, or that were switched without a hook (carving), are cut again.
    for (const ObstacleEntry& entry : obstacles) {
      const NavMeshObstacle* obstacle = entry.obstacle.Get();
      const Cut cut = obstacle != nullptr ? CutOf(*obstacle) : Cut{};
      const bool wanted = obstacle != nullptr && !obstacle->IsDestroyed() && obstacle->IsBlocking() && Placeable(cut);
      if (wanted != (entry.id != 0) || (wanted && !Same(cut, entry.cut))) {
        // One difference is enough, since CutObstacles goes through the whole list.
        obstaclesDirty = true;
        break;
      }
    }
  }
  // Comes before the check on dt, so mesh changes take effect even while scaled time stands still.
  Mesh();
  const float dt = world.time.deltaTime;
  if (dt <= 0) return;
  bool sweep = false;
  // Agents that wake during this pass move from the next frame on.
  const size_t count = agents.size();
  for (size_t i = 0; i < count; ++i) {
    NavMeshAgent* agent = agents[i].Get();
    if (agent == nullptr) {
      // Swept after the loop, as erasing here would shift the indices still to visit.
      sweep = true;
      continue;
    }
    if (!agent->IsActiveAndEnabled() || agent->IsDestroyed()) continue;
    Failure::Guard(agent->TypeName(), "Move", [agent, dt] { agent->Step(dt); });
  }
  if (sweep) SweepEmpty(agents);
}

}  // namespace qd
