#pragma once
#include <cstdint>
#include <vector>

namespace qd {

// A stale-proof handle: slot index plus the generation the slot had when it was issued.
struct Handle {
  uint32_t index = 0;  // 0 is the null handle
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

class EngineObject;

// Maps handles to live engine objects. One table serves every world of the process, so a
// Ref can outlive the world that issued it and still read as empty.
class HandleTable {
 public:
  static HandleTable& Instance();
  Handle Add(EngineObject* target);
  void Remove(Handle handle);
  EngineObject* Get(Handle handle) const {
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
  }

 private:
  HandleTable();
  struct Slot {
    EngineObject* target = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
};

// Base of everything a Ref can point at: objects, components and assets.
class EngineObject {
 public:
  EngineObject() : handle(HandleTable::Instance().Add(this)) {}
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() { HandleTable::Instance().Remove(handle); }
  Handle GetHandle() const { return handle; }

 private:
  Handle handle;
};

}  // namespace qd
