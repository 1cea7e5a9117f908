#include "flow/QFLevelLoader.h"

#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void QFLevelLoader::Register() {
  TypeBuilder<QFLevelLoader>("QFLevelLoader").Op("RestartLevel", &QFLevelLoader::RestartLevel);
}

void QFLevelLoader::RestartLevel() {
  // A restart starts from the launch state, the time scale included: one made while time
  // stood still (a death, then the settings) must not start a frozen game.
  GetTime().timeScale = 1;
  // Level scenes are only ever added on top, so the active scene is the persistent one.
  if (Scene* active = GetWorld().GetActiveScene()) GetWorld().LoadSceneSingle(active->Name());
}

}  // namespace qd
