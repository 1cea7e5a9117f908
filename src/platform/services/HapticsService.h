#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/ListenerList.h"

namespace qd {

class World;

// The strength of one haptic pulse.
enum class HapticImpact : int32_t { Soft = 0, Medium = 1, Heavy = 2 };

// Haptic feedback. A phone backend would shake the device; the desktop and headless runs have
// nothing to shake, so the service keeps a record of what it was asked and tells its listeners
// (the headless runner's journal). Asking never reports a failure to the caller, and whether
// the player allows vibrations is the caller's business.
class HapticsService {
 public:
  using Listener = std::function<void(HapticImpact impact)>;

  static constexpr size_t historyLimit = 1024;  // oldest requests go first beyond this

  HapticsService() = default;
  HapticsService(const HapticsService&) = delete;
  HapticsService& operator=(const HapticsService&) = delete;

  // One pulse. A value outside the enumeration throws std::invalid_argument and is not recorded.
  void Impact(HapticImpact impact);
  // The pulse on the services bound to `world`; nothing when the world has none bound.
  static void ImpactOn(const World& world, HapticImpact impact);

  // The latest requests, oldest first, and how many of each kind since the service was made.
  const std::deque<HapticImpact>& Requests() const { return requests; }
  int Count(HapticImpact impact) const;
  void ClearRequests();

  // Listeners run in the order added; one that throws is reported on the log stream and the
  // others still run. The id returned removes one (unknown ids are ignored).
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // "soft", "medium", "heavy"; throws std::invalid_argument for another value.
  static std::string_view ImpactName(HapticImpact impact);
  // {"impact":"soft"}: the fields of a "haptic" journal line.
  static nlohmann::ordered_json JournalFields(HapticImpact impact);

 private:
  std::deque<HapticImpact> requests;
  int counts[3] = {0, 0, 0};
  ListenerList<HapticImpact> listeners;
};

}  // namespace qd
