#include "platform/nav/RegisterNavTypes.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"

namespace qd {

void RegisterNavTypes() {
  NavMeshAgent::Register();
  NavMeshObstacle::Register();
}

}  // namespace qd
