/*
 * Keeps a bounded history and a running tally of requested pulses, then tells the listeners.
 * Impact and Count both call ImpactName first, because its throw on an unknown value is what keeps
 * the index into the tally in range. The tally is separate from the history, so trimming or
 * clearing the history leaves the counts as they were.
 */
#include "platform/services/HapticsService.h"

#include <stdexcept>
#include <string>

#include "platform/core/Failure.h"
#include "platform/services/Services.h"

namespace qd {

std::string_view HapticsService::ImpactName(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Soft:
      return "soft";
    case HapticImpact::Medium:
      return "medium";
    case HapticImpact::Heavy:
      return "heavy";
  }
  throw std::invalid_argument("unknown haptic impact " + std::to_string(static_cast<int32_t>(impact)));
}

void HapticsService::Impact(HapticImpact impact) {
  ImpactName(impact);  // refuses a value outside the enumeration before anything is recorded
  requests.push_back(impact);
  // Each call adds one entry, so a single pop is enough: request 1025 drops request 1.
  if (requests.size() > historyLimit) requests.pop_front();
  counts[static_cast<int32_t>(impact)]++;
  listeners.Notify("HapticsService", "Impact", impact);
}

void HapticsService::ImpactOn(const World& world, HapticImpact impact) {
  if (Services* services = Services::Find(world)) services->Haptics().Impact(impact);
}

int HapticsService::Count(HapticImpact impact) const {
  ImpactName(impact);
  return counts[static_cast<int32_t>(impact)];
}

void HapticsService::ClearRequests() { requests.clear(); }

int HapticsService::AddListener(Listener listener) { return listeners.Add(std::move(listener)); }

void HapticsService::RemoveListener(int id) { listeners.Remove(id); }

nlohmann::ordered_json HapticsService::JournalFields(HapticImpact impact) {
  nlohmann::ordered_json fields;
  fields["impact"] = std::string(ImpactName(impact));
  return fields;
}

}  // namespace qd
