/*
 * Starts the attribution service at most once and tracks the component that stands for it in the
 * scene. Start checks the token, then the environment, and only then stores a copy of the
 * configuration, whose presence is the started state. Attaching a host neither needs nor causes a
 * start.
 */
#include "platform/services/AttributionService.h"

#include <string>

#include "platform/log/Debug.h"
#include "platform/services/AttributionServiceHost.h"

namespace qd {

bool AttributionService::Start(const AttributionConfig& config) {
  if (started) return false;
  // The token is never echoed, not even a bad one: it may be a real token mistyped.
  if (!AttributionConfig::IsValidAppToken(config.AppToken())) {
    Debug::LogWarning(
        "Attribution service not started: the app token should be 12 lowercase letters or digits (it has " +
        std::to_string(config.AppToken().size()) + " characters)");
    return false;
  }
  if (!AttributionConfig::IsValidEnvironment(config.Environment())) {
    Debug::LogWarning("Attribution service not started: unknown environment \"" + config.Environment() +
                      "\" (production or sandbox)");
    return false;
  }
  started = config;
  // Higher levels are quieter, so Verbose, Debug and Info write this line.
  if (config.LogLevel() <= AttributionLogLevel::Info)
    Debug::Log("Attribution service started (" + config.Environment() +
               (config.SendInBackground() ? ", sending in background)" : ")"));
  return true;
}

void AttributionService::AttachHost(AttributionServiceHost& newHost) { host = &newHost; }

void AttributionService::DetachHost(const AttributionServiceHost& leaving) {
  // If B attached after A, A leaving does not remove B.
  if (host.Get() == &leaving) host.Reset();
}

bool AttributionService::HasHost() const { return static_cast<bool>(host); }

}  // namespace qd
