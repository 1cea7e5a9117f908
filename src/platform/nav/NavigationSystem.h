#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"

namespace qd {

class NavMeshAgent;
class NavMeshSurface;
class NavMeshWall;
class World;

// The navigation of one world: its mesh, its obstacles and its agents. The first navigation
// component to wake in a world makes it (a context of the world, so it ends with it) and adds
// it to the AfterTicks stage (frame step 7).
//
// The mesh covers the floors (NavMeshSurface) of all loaded scenes, less the walls
// (NavMeshWall). It is built again, before the next use, whenever a floor or wall is switched
// on or off, so loading or unloading a level scene rebuilds it once, and a new level replaces
// the old one's floor. While no floor is switched on there is no mesh, and agents walk in
// straight lines over open ground (see NavMeshAgent).
//
// Each step first cuts in or takes out the obstacles that were switched, or whose objects
// moved, then moves every agent that is switched on, in the order they woke, by the frame's
// scaled time. At time scale 0 nothing moves.
class NavigationSystem {
 public:
  // The navigation of `world`, made (and its stage added) on first use.
  static NavigationSystem& For(World& world);
  // Null while no navigation component has woken in `world`.
  static NavigationSystem* Find(const World& world);

  void AddAgent(NavMeshAgent* agent);
  void AddSurface(NavMeshSurface* surface);
  void AddWall(NavMeshWall* wall);
  void AddObstacle(NavMeshObstacle* obstacle);
  // A floor or wall was switched on or off: the mesh is built again before its next use.
  void GeometryChanged() { geometryDirty = true; }
  // An obstacle was switched on or off: it is cut in or taken out before the mesh's next use.
  void ObstaclesChanged() { obstaclesDirty = true; }

  // The world's mesh, brought up to date first; null while no floor is switched on.
  NavMesh* Mesh();
  // Changes whenever the mesh's polygons do (a build, an obstacle in or out); agents that
  // planned on an older revision plan again.
  uint64_t Revision() const { return revision; }
  int BuildCount() const { return builds; }

  const NavMeshBuilder::Settings& GetSettings() const { return settings; }
  // Takes effect at the next build, which this asks for.
  void SetSettings(const NavMeshBuilder::Settings& value);

  // One navigation step of the frame (see above).
  void Step(World& world);

 private:
  // An obstacle's shape in the world, widened by the agent radius, as it was cut in.
  struct Cut {
    NavMeshObstacle::Shape shape = NavMeshObstacle::Shape::Box;
    Vector3 center;  // the box's middle, or the cylinder's bottom
    Vector3 extent;  // the box's half edges, or (radius, height, radius)
    float yaw = 0;   // [degrees]
  };
  struct ObstacleEntry {
    Ref<NavMeshObstacle> obstacle;
    NavMesh::ObstacleId id = 0;
    Cut cut;
  };

  void Rebuild();
  void CutObstacles();
  Cut CutOf(const NavMeshObstacle& obstacle) const;
  static bool Same(const Cut& a, const Cut& b);
  static bool Placeable(const Cut& cut);

  NavMeshBuilder::Settings settings;
  std::unique_ptr<NavMesh> mesh;
  std::vector<Ref<NavMeshAgent>> agents;
  std::vector<Ref<NavMeshSurface>> surfaces;
  std::vector<Ref<NavMeshWall>> walls;
  std::vector<ObstacleEntry> obstacles;
  uint64_t revision = 0;
  int builds = 0;
  bool geometryDirty = false;
  bool obstaclesDirty = false;
  bool obstacleLimitReported = false;
};

}  // namespace qd
