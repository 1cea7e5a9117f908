#pragma once
#if defined(__EMSCRIPTEN__)
#include <vector>

#include "platform/nav/NavMesh.h"

namespace qd {

// The browser's navigation mesh: the Recast/Detour module the page loads (npm
// @recast-navigation), reached through the small bridge in src/platform/web/nav/. The page
// keeps the mesh, its tile cache and its query object under `handle`.
class RecastJsNavMesh final : public NavMesh {
 public:
  // Takes over the bridge's mesh `handle` (> 0); the box is the floors' bounds.
  RecastJsNavMesh(int handle, const Vector3& low, const Vector3& high);
  ~RecastJsNavMesh() override;

  bool FindNearest(const Vector3& position, const Vector3& halfExtents, Point& out) const override;
  bool FindPath(const Point& from, const Point& to, std::vector<Vector3>& corners) const override;
  int PolyCount() const override;
  ObstacleId AddCylinderObstacle(const Vector3& bottomCenter, float radius, float height) override;
  ObstacleId AddBoxObstacle(const Vector3& center, const Vector3& halfExtents, float yawDegrees) override;
  void RemoveObstacle(ObstacleId id) override;
  bool ApplyObstacles() override;
  int ObstacleCount() const override { return obstacles; }

 private:
  int handle = 0;
  int obstacles = 0;
  bool pending = false;
};

}  // namespace qd
#endif
