#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/time/Time.h"

namespace qd {

class Component;

// Named operations scheduled to run once after some scaled time. Due calls run in order of
// due time, then of scheduling; a call never runs in the frame that scheduled it.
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
    bool cancelled;
  };
  static bool Later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

  const Time& time;
  std::vector<Entry> heap;  // min-heap on (due, order)
  uint64_t nextOrder = 0;
};

}  // namespace qd
