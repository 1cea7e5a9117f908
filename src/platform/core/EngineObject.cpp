#include "platform/core/EngineObject.h"

namespace qd {

HandleTable& HandleTable::Instance() {
  static HandleTable table;
  return table;
}

HandleTable::HandleTable() { slots.resize(1); }

Handle HandleTable::Add(EngineObject* target) {
  uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].target = target;
  return Handle{index, slots[index].generation};
}

void HandleTable::Remove(Handle handle) {
  if (Get(handle) == nullptr) return;
  Slot& slot = slots[handle.index];
  slot.target = nullptr;
  // Generation 0 is never issued, so a wrapped counter cannot revive an old handle's match.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots.push_back(handle.index);
}

}  // namespace qd
