/*
 * Answers navigation queries by copying vectors into plain float arrays and calling the page's
 * functions with the mesh's integer handle. Adding or removing an obstacle only marks the change
 * as pending; ApplyObstacles then passes one update on for the whole batch. The obstacle count is
 * kept on this side, and the destructor gives the handle back.
 */
#include "platform/nav/RecastJsNavMesh.h"

#if defined(__EMSCRIPTEN__)
#include <cmath>
#include <numbers>

// The bridge's functions (src/platform/web/nav/library_nav.js). Positions go as x, y, z floats.
extern "C" {
int qd_nav_build(const float* vertices, int vertexCount, const int* triangles, int triangleCount, const float* settings,
                 int settingCount);
const char* qd_nav_last_error();
void qd_nav_free(int mesh);
int qd_nav_nearest(int mesh, const float* position, const float* halfExtents, float* out);
int qd_nav_path(int mesh, const float* from, const float* to, float* corners, int maxCorners);
int qd_nav_poly_count(int mesh);
int qd_nav_add_cylinder(int mesh, const float* bottom, float radius, float height);
int qd_nav_add_box(int mesh, const float* center, const float* halfExtents, float yawRadians);
void qd_nav_remove(int mesh, int obstacle);
void qd_nav_update(int mesh);
}

namespace qd {

namespace {
// The path buffer holds three floats per corner, so 256 corners take 768 floats.
constexpr int maxCorners = 256;
}

RecastJsNavMesh::RecastJsNavMesh(int meshHandle, const Vector3& low, const Vector3& high) : handle(meshHandle) {
  Cover(low, high);
}

RecastJsNavMesh::~RecastJsNavMesh() { qd_nav_free(handle); }

bool RecastJsNavMesh::FindNearest(const Vector3& position, const Vector3& halfExtents, Point& out) const {
  // A failed Near test answers without a call into the page, and `out` keeps its old value.
  if (!Near(position, halfExtents)) return false;
  const float at[3] = {position.x, position.y, position.z};
  const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  float found[3];
  const int poly = qd_nav_nearest(handle, at, extents, found);
  if (poly == 0) return false;
  // Going through uint32_t first stops sign extension: an int of -1 becomes 4294967295, not the
  // largest 64-bit value.
  out.poly = static_cast<uint64_t>(static_cast<uint32_t>(poly));
  out.position = {found[0], found[1], found[2]};
  return true;
}

bool RecastJsNavMesh::FindPath(const Point& from, const Point& to, std::vector<Vector3>& corners) const {
  // Only the positions cross the bridge; the polygon numbers in the two points are not used.
  const float start[3] = {from.position.x, from.position.y, from.position.z};
  const float end[3] = {to.position.x, to.position.y, to.position.z};
  std::vector<float> points(maxCorners * 3);
  const int count = qd_nav_path(handle, start, end, points.data(), maxCorners);
  if (count <= 0) return false;
  // Cleared only once a path is known, so a failed search leaves the caller's corners as they
  // were.
  corners.clear();
  for (int i = 0; i < count; ++i)
    corners.push_back({points[static_cast<size_t>(i) * 3], points[static_cast<size_t>(i) * 3 + 1],
                       points[static_cast<size_t>(i) * 3 + 2]});
  return true;
}

int RecastJsNavMesh::PolyCount() const { return qd_nav_poly_count(handle); }

NavMesh::ObstacleId RecastJsNavMesh::AddCylinderObstacle(const Vector3& bottomCenter, float radius, float height) {
  const float at[3] = {bottomCenter.x, bottomCenter.y, bottomCenter.z};
  const int id = qd_nav_add_cylinder(handle, at, radius, height);
  // A refused obstacle is reported as 0 and changes neither the count nor the pending flag.
  if (id <= 0) return 0;
  ++obstacles;
  pending = true;
  return static_cast<ObstacleId>(id);
}

NavMesh::ObstacleId RecastJsNavMesh::AddBoxObstacle(const Vector3& center, const Vector3& halfExtents,
                                                    float yawDegrees) {
  const float at[3] = {center.x, center.y, center.z};
  const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  // The bridge takes radians, so 90 degrees goes over as about 1.5708.
  const int id = qd_nav_add_box(handle, at, extents, yawDegrees * std::numbers::pi_v<float> / 180);
  if (id <= 0) return 0;
  ++obstacles;
  pending = true;
  return static_cast<ObstacleId>(id);
}

void RecastJsNavMesh::RemoveObstacle(ObstacleId id) {
  // 0 is what a failed add returns, so it can be passed here without effect. Other ids lower the
  // count unchecked and must be removed only once.
  if (id == 0) return;
  qd_nav_remove(handle, static_cast<int>(id));
  --obstacles;
  pending = true;
}

bool RecastJsNavMesh::ApplyObstacles() {
  // False tells the caller that no obstacle was added or removed since the last call.
  if (!pending) return false;
  pending = false;
  qd_nav_update(handle);
  return true;
}

}  // namespace qd
#endif
