/*
 * Holds the start settings of the attribution service. The constructor stores token and
 * environment unchecked; the static tests judge their form separately.
 */
#include "platform/services/AttributionConfig.h"

#include <algorithm>
#include <utility>

namespace qd {

AttributionConfig::AttributionConfig(std::string appToken, std::string environment, bool allowSuppressLogLevel)
    : appToken(std::move(appToken)),
      environment(std::move(environment)),
      allowSuppressLogLevel(allowSuppressLogLevel) {}

void AttributionConfig::SetLogLevel(AttributionLogLevel level) {
  // Covers values cast from outside the enum: 0 becomes Verbose and 9 becomes Suppress. Clamping
  // comes first, so that 9 still drops to Assert when suppression is not allowed.
  const auto value = std::clamp(static_cast<int32_t>(level), static_cast<int32_t>(AttributionLogLevel::Verbose),
                                static_cast<int32_t>(AttributionLogLevel::Suppress));
  logLevel = static_cast<AttributionLogLevel>(value);
  if (logLevel == AttributionLogLevel::Suppress && !allowSuppressLogLevel) logLevel = AttributionLogLevel::Assert;
}

bool AttributionConfig::IsValidAppToken(std::string_view token) {
  return token.size() == 12 && std::all_of(token.begin(), token.end(),
                                           [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

bool AttributionConfig::IsValidEnvironment(std::string_view environment) {
  // The match is exact and case-sensitive: "Production" is refused.
  return environment == environmentProduction || environment == environmentSandbox;
}

}  // namespace qd
