#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/time/Time.h"

namespace qd {

class Component;

// Named operations scheduled to run once after some scaled time. Due calls run in order of
// due time, then of scheduling; a call never runs in the frame that scheduled it.
//
// Cancelling and asking whether a call is pending look at the target's own calls only, never
// at the whole queue: each target keeps a live count and a generation per operation name, and a
// queued call whose generation is stale when it comes due is dropped.
class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time(time) {}

  void Schedule(Component& target, const OperationInfo& operation, float seconds);
  void Cancel(const Component& target, std::string_view operation);
  void CancelAll(const Component& target);
  bool IsPending(const Component& target, std::string_view operation) const;
  size_t PendingCount() const { return heap.size(); }

  void RunDue();

 private:
  struct Entry {
    double due;
    uint64_t order;
    int64_t frame;
    Ref<Component> target;
    const OperationInfo* operation;
    uint32_t generation;  // of its name on its target when scheduled
  };
  // One operation name on one target.
  struct NameSlot {
    std::string name;
    uint32_t generation = 0;  // bumped by each cancel
    uint32_t live = 0;        // queued calls not cancelled
    uint32_t queued = 0;      // queued calls, cancelled or not
  };
  // A target's names; a handful at most, so a list.
  struct TargetSlot {
    std::vector<NameSlot> names;
  };

  static bool Later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
  static uint64_t KeyOf(Handle handle) { return (static_cast<uint64_t>(handle.index) << 32) | handle.generation; }
  static NameSlot* FindName(TargetSlot& slot, std::string_view name);
  const NameSlot* FindSlot(const Component& target, std::string_view name) const;
  // Takes a call off the books as it leaves the queue; true when it was not cancelled.
  bool Retire(const Entry& entry);

  const Time& time;
  std::vector<Entry> heap;  // min-heap on (due, order)
  std::unordered_map<uint64_t, TargetSlot> targets;
  uint64_t nextOrder = 0;
};

}  // namespace qd
