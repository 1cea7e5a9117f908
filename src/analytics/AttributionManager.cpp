/*
 * Turns the game's app token setting into a running attribution service: the token is read when
 * the component starts, wrapped in a production configuration, and handed over once a host object
 * for the service exists in this component's scene.
 */
#include "analytics/AttributionManager.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/services/AttributionConfig.h"
#include "platform/services/AttributionServiceHost.h"
#include "platform/services/Services.h"

namespace qd {

void AttributionManager::Register() {
  TypeBuilder<AttributionManager>("AttributionManager").Op("InitAttribution", &AttributionManager::InitAttribution);
}

void AttributionManager::Start() {
  // A missing setting starts nothing: the service refuses the empty token with its warning.
  std::string appToken;
  if (const Services* services = Services::Find(GetWorld())) {
    const auto setting = services->settings.find(std::string(appTokenSetting));
    // A setting of another type, such as a number, fails is_string and leaves the token empty,
    // just as a missing one does.
    if (setting != services->settings.end() && setting->is_string()) appToken = setting->get<std::string>();
  }
  InitAttribution(appToken);
}

void AttributionManager::InitAttribution(const std::string& appToken) {
  AttributionConfig config(appToken, std::string(AttributionConfig::environmentProduction), true);
  config.SetLogLevel(AttributionLogLevel::Info);
  config.SetSendInBackground(true);

  Object* host = GetWorld().CreateObject(std::string(AttributionServiceHost::objectName), &GetObject().GetScene());
  host->AddComponent<AttributionServiceHost>();

  // Without Services only this start is skipped; the host object has been created by then.
  if (Services* services = Services::Find(GetWorld())) services->Attribution().Start(config);
}

}  // namespace qd
