#include "platform/nav/NavMeshObstacle.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void NavMeshObstacle::Register() {
  TypeBuilder<NavMeshObstacle>("NavMeshObstacle")
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("carving", &NavMeshObstacle::carving);
}

}  // namespace qd
