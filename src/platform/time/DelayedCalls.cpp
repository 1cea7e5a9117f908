#include "platform/time/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Failure.h"

namespace qd {

void DelayedCalls::Schedule(Component& target, const OperationInfo& operation, float seconds) {
  heap.push_back(Entry{time.time + std::max(0.0f, seconds), nextOrder++, time.frameCount, Ref<Component>(&target),
                       &operation, false});
  std::push_heap(heap.begin(), heap.end(), Later);
}

void DelayedCalls::Cancel(const Component& target, std::string_view operation) {
  for (Entry& entry : heap)
    if (entry.target.Get() == &target && entry.operation->name == operation) entry.cancelled = true;
}

void DelayedCalls::CancelAll(const Component& target) {
  for (Entry& entry : heap)
    if (entry.target.Get() == &target) entry.cancelled = true;
}

bool DelayedCalls::IsPending(const Component& target, std::string_view operation) const {
  for (const Entry& entry : heap)
    if (!entry.cancelled && entry.target.Get() == &target && entry.operation->name == operation) return true;
  return false;
}

void DelayedCalls::RunDue() {
  while (!heap.empty()) {
    const Entry& top = heap.front();
    // Anything due is ordered before this frame's own calls, so the first of those ends the run.
    if (top.due > time.time + Time::dueTolerance || top.frame >= time.frameCount) break;
    std::pop_heap(heap.begin(), heap.end(), Later);
    Entry entry = heap.back();
    heap.pop_back();
    if (entry.cancelled) continue;
    Component* target = entry.target.Get();
    if (target == nullptr) continue;
    Failure::Guard(target->TypeName(), entry.operation->name, [&] { entry.operation->call(*target, OpArg{}); });
  }
}

}  // namespace qd
