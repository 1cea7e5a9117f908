/*
 * Runs the registration of the four navigation component classes, one after the other, and keeps
 * no state.
 */
#include "platform/nav/RegisterNavTypes.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWall.h"

namespace qd {

void RegisterNavTypes() {
  NavMeshAgent::Register();
  NavMeshObstacle::Register();
  NavMeshSurface::Register();
  NavMeshWall::Register();
}

}  // namespace qd
