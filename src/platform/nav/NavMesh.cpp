#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

namespace qd {

bool NavMesh::FindNearestAnywhere(const Vector3& position, Point& out) const {
  if (!boundsSet || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    return false;
  // From a point just outside the mesh's box, which has the same nearest point unless the
  // mesh's outline is very uneven.
  const Vector3 from{std::clamp(position.x, boundsMin.x - 1, boundsMax.x + 1),
                     std::clamp(position.y, boundsMin.y - 1, boundsMax.y + 1),
                     std::clamp(position.z, boundsMin.z - 1, boundsMax.z + 1)};
  // A box around it that reaches past every side of the mesh.
  const Vector3 extents{std::max(from.x - boundsMin.x, boundsMax.x - from.x) + 1,
                        std::max(from.y - boundsMin.y, boundsMax.y - from.y) + 1,
                        std::max(from.z - boundsMin.z, boundsMax.z - from.z) + 1};
  return FindNearest(from, extents, out);
}

void NavMesh::Cover(const Vector3& low, const Vector3& high) {
  if (!boundsSet) {
    boundsMin = low;
    boundsMax = high;
    boundsSet = true;
    return;
  }
  boundsMin = {std::min(boundsMin.x, low.x), std::min(boundsMin.y, low.y), std::min(boundsMin.z, low.z)};
  boundsMax = {std::max(boundsMax.x, high.x), std::max(boundsMax.y, high.y), std::max(boundsMax.z, high.z)};
}

bool NavMesh::Near(const Vector3& position, const Vector3& halfExtents) const {
  return boundsSet && position.x + halfExtents.x >= boundsMin.x && position.x - halfExtents.x <= boundsMax.x &&
         position.y + halfExtents.y >= boundsMin.y && position.y - halfExtents.y <= boundsMax.y &&
         position.z + halfExtents.z >= boundsMin.z && position.z - halfExtents.z <= boundsMax.z;
}

}  // namespace qd
