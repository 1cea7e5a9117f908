/*
 * Lists the obstacle's fields by name and reports its changes to the world's NavigationSystem,
 * which does the cutting.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/nav/NavigationSystem.h"

namespace qd {

void NavMeshObstacle::Register() {
  TypeBuilder<NavMeshObstacle>("NavMeshObstacle")
      .Field("shape", &NavMeshObstacle::shape)
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("radius", &NavMeshObstacle::radius)
      .Field("height", &NavMeshObstacle::height)
      .Field("carving", &NavMeshObstacle::carving);
}

// AddObstacle appends without looking for a duplicate, so this must run once per obstacle;
// switching on and off only reports a change.
void NavMeshObstacle::Awake() { NavigationSystem::For(GetWorld()).AddObstacle(this); }

void NavMeshObstacle::OnEnable() { NavigationSystem::For(GetWorld()).ObstaclesChanged(); }

void NavMeshObstacle::OnDisable() { NavigationSystem::For(GetWorld()).ObstaclesChanged(); }

}  // namespace qd
