#pragma once
#include <optional>

#include "platform/core/Ref.h"
#include "platform/services/AttributionConfig.h"

namespace qd {

class AttributionServiceHost;

// The attribution analytics service: started once with a configuration, and present in the
// scene through an AttributionServiceHost component. Nothing it writes shows the app token.
class AttributionService {
 public:
  // Starts the service with a copy of `config` and returns true. A token other than 12
  // lowercase letters or digits, or an unknown environment, gives one warning on the log stream
  // and leaves the service stopped. A started service ignores later starts (returns false).
  bool Start(const AttributionConfig& config);
  bool IsStarted() const { return started.has_value(); }
  // The configuration the service runs with, or null while stopped.
  const AttributionConfig* Config() const { return started ? &*started : nullptr; }

  // The host component announces itself when created and leaves when destroyed.
  void AttachHost(AttributionServiceHost& host);
  void DetachHost(const AttributionServiceHost& host);
  bool HasHost() const;

 private:
  std::optional<AttributionConfig> started;
  Ref<AttributionServiceHost> host;
};

}  // namespace qd
