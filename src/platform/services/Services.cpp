/*
 * Ties a Services object to its world through a slot kept in the world's context, and runs the
 * state writers registered on it. The constructor fills the slot, Find and Of read it, and the
 * destructor empties it through the stored world pointer.
 */
#include "platform/services/Services.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Failure.h"
#include "platform/core/World.h"

namespace qd {

namespace {

// Which Services a world has, kept by the world itself.
struct Binding {
  Services* services = nullptr;
};

}  // namespace

Services::Services(World& boundWorld) : world(&boundWorld) {
  Binding& binding = boundWorld.Context<Binding>();
  // Throwing before the assignment leaves the first binding in place, and no destructor runs for
  // the rejected object.
  if (binding.services != nullptr) throw std::logic_error("Services: this world already has services bound");
  binding.services = this;
}

Services::~Services() {
  if (Binding* binding = world->FindContext<Binding>(); binding != nullptr && binding->services == this)
    binding->services = nullptr;
}

Services& Services::Of(const World& world) {
  Services* services = Find(world);
  if (services == nullptr) throw std::logic_error("Services: no services are bound to this world");
  return *services;
}

Services* Services::Find(const World& world) {
  const Binding* binding = world.FindContext<Binding>();
  // Null covers both a world without a slot and one whose Services was destroyed.
  return binding != nullptr ? binding->services : nullptr;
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
  // Writers share one object, so fields set before a throw stay in it.
  for (const auto& entry : writers) Failure::Guard("Services", "WriteState", [&] { entry.second(state); });
}

}  // namespace qd
