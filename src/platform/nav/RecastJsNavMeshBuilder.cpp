#include "platform/nav/NavMeshBuilder.h"

#if defined(__EMSCRIPTEN__)
#include <algorithm>

#include "platform/nav/RecastJsNavMesh.h"

extern "C" {
int qd_nav_build(const float* vertices, int vertexCount, const int* triangles, int triangleCount, const float* settings,
                 int settingCount);
const char* qd_nav_last_error();
}

// The browser's build: the floors and the walls' faces go to the page's Recast module, which
// builds a tile cache with the same cell and agent sizes. Wall tops are not floor there: the
// module marks only the floors' slopes walkable and rasterises the walls as solid.
namespace qd {

std::unique_ptr<NavMesh> NavMeshBuilder::Build(std::string& error) const {
  if (!Check(error)) return nullptr;
  Vector3 low{vertices[0], vertices[1], vertices[2]};
  Vector3 high = low;
  for (int index : floorTriangles) {
    const float* v = &vertices[static_cast<size_t>(index) * 3];
    low = {std::min(low.x, v[0]), std::min(low.y, v[1]), std::min(low.z, v[2])};
    high = {std::max(high.x, v[0]), std::max(high.y, v[1]), std::max(high.z, v[2])};
  }
  std::vector<int> triangles = floorTriangles;
  triangles.insert(triangles.end(), wallTriangles.begin(), wallTriangles.end());
  const Settings& s = settings;
  const float values[] = {s.cellSize,
                          s.cellHeight,
                          s.agentHeight,
                          s.agentRadius,
                          s.agentMaxClimb,
                          s.agentMaxSlope,
                          static_cast<float>(s.tileSize),
                          static_cast<float>(s.maxObstacles),
                          static_cast<float>(floorTriangles.size() / 3)};
  const int handle =
      qd_nav_build(vertices.data(), static_cast<int>(vertices.size() / 3), triangles.data(),
                   static_cast<int>(triangles.size() / 3), values, static_cast<int>(sizeof values / sizeof values[0]));
  if (handle <= 0) {
    error = qd_nav_last_error();
    return nullptr;
  }
  return std::make_unique<RecastJsNavMesh>(handle, low, Vector3{high.x, high.y + s.agentHeight, high.z});
}

}  // namespace qd
#endif
