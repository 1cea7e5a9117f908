#include "flow/QFLevelLoader.h"

#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void QFLevelLoader::Register() {
  TypeBuilder<QFLevelLoader>("QFLevelLoader").Op("RestartLevel", &QFLevelLoader::RestartLevel);
}

void QFLevelLoader::RestartLevel() {
  // Level scenes are only ever added on top, so the active scene is the persistent one.
  if (Scene* active = GetWorld().GetActiveScene()) GetWorld().LoadSceneSingle(active->Name());
}

}  // namespace qd
