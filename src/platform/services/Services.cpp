#include "platform/services/Services.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Failure.h"

namespace qd {

namespace {

// World address -> its bound services. Game thread only, like the rest of the engine.
std::unordered_map<const World*, Services*>& Bindings() {
  static std::unordered_map<const World*, Services*> bindings;
  return bindings;
}

}  // namespace

Services::Services(World& world) : world(&world) {
  auto [it, added] = Bindings().emplace(&world, this);
  if (!added) throw std::logic_error("Services: this world already has services bound");
}

Services::~Services() { Bindings().erase(world); }

Services& Services::Of(const World& world) {
  Services* services = Find(world);
  if (services == nullptr) throw std::logic_error("Services: no services are bound to this world");
  return *services;
}

Services* Services::Find(const World& world) {
  auto it = Bindings().find(&world);
  return it == Bindings().end() ? nullptr : it->second;
}

int Services::AddStateWriter(StateWriter writer) {
  stateWriters.emplace_back(nextWriterId, std::move(writer));
  return nextWriterId++;
}

void Services::RemoveStateWriter(int id) {
  std::erase_if(stateWriters, [id](const auto& entry) { return entry.first == id; });
}

void Services::WriteState(nlohmann::ordered_json& state) const {
  // A copy: a writer may add or remove writers.
  auto writers = stateWriters;
  for (const auto& [id, writer] : writers) Failure::Guard("Services", "WriteState", [&] { writer(state); });
}

}  // namespace qd
