/*
 * Asks the preference store on each call and caches nothing; the null checks must come before the
 * read.
 */
#include "platform/services/MotionPreference.h"

#include "platform/data/PrefsStore.h"
#include "platform/services/Services.h"

namespace qd {

bool MotionPreference::Reduced(const World& world) {
  const Services* services = Services::Find(world);
  return services != nullptr && services->prefs != nullptr && services->prefs->GetInt(key, 0) != 0;
}

}  // namespace qd
