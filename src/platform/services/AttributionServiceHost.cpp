/*
 * Registers the component with its world's attribution service on Awake and withdraws it on
 * destruction. A wrong object name only logs a warning, and without bound services no registration
 * takes place.
 */
#include "platform/services/AttributionServiceHost.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/log/Debug.h"
#include "platform/services/Services.h"

namespace qd {

void AttributionServiceHost::Awake() {
  if (GetObject().name != objectName)
    Debug::LogWarning("AttributionServiceHost: its object is named \"" + GetObject().name + "\", not \"" +
                      std::string(objectName) + "\"");
  if (Services* services = Services::Find(GetWorld())) services->Attribution().AttachHost(*this);
}

void AttributionServiceHost::OnDestroy() {
  if (Services* services = Services::Find(GetWorld())) services->Attribution().DetachHost(*this);
}

}  // namespace qd
