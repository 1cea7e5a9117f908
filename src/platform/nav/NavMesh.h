#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace qd {

// A built navigation mesh, whatever builds and queries it: Detour directly on the desktop, the
// browser's Recast/Detour module through a small bridge on the web. NavMeshBuilder makes one;
// the navigation system, its agents and the bot use only what is here. World units throughout.
class NavMesh {
 public:
  // A point on the mesh and the polygon under it (the backend's own handle).
  struct Point {
    uint64_t poly = 0;
    Vector3 position;
  };
  using ObstacleId = uint32_t;  // 0 is none

  NavMesh() = default;
  virtual ~NavMesh() = default;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The mesh point nearest `position` within the box of `halfExtents` around it; false if none.
  virtual bool FindNearest(const Vector3& position, const Vector3& halfExtents, Point& out) const = 0;
  // The mesh point nearest `position`, however far; false only for an empty mesh.
  bool FindNearestAnywhere(const Vector3& position, Point& out) const;
  // The way from `from` to `to` as its straight corners, `from` first and the end last; when
  // `to` cannot be reached, the way ends at the reachable point nearest it. False when there is
  // no way at all.
  virtual bool FindPath(const Point& from, const Point& to, std::vector<Vector3>& corners) const = 0;
  virtual int PolyCount() const = 0;
  Vector3 BoundsMin() const { return boundsMin; }
  Vector3 BoundsMax() const { return boundsMax; }

  // Temporary obstacles. Shapes are taken as given: callers widen them by the agent radius.
  // They take effect at the next ApplyObstacles(). Both give 0 when the mesh holds its maximum
  // number of obstacles.
  virtual ObstacleId AddCylinderObstacle(const Vector3& bottomCenter, float radius, float height) = 0;
  // A box turned by `yawDegrees` about the vertical axis (the way Quaternion::Euler(0, yaw, 0) turns).
  virtual ObstacleId AddBoxObstacle(const Vector3& center, const Vector3& halfExtents, float yawDegrees) = 0;
  virtual void RemoveObstacle(ObstacleId id) = 0;
  // Rebuilds every tile an added or removed obstacle touches; true if any tile changed.
  virtual bool ApplyObstacles() = 0;
  virtual int ObstacleCount() const = 0;

 protected:
  // Widens the bounds to take in the box from `low` to `high`.
  void Cover(const Vector3& low, const Vector3& high);
  // Whether the box of `halfExtents` around `position` meets the bounds (false for NaN, and
  // before any tile).
  bool Near(const Vector3& position, const Vector3& halfExtents) const;

 private:
  Vector3 boundsMin;
  Vector3 boundsMax;
  bool boundsSet = false;
};

}  // namespace qd
