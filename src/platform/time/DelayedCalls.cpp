/*
 * Postpones operation calls with two records kept in step: a heap ordered by due time, and
 * per-target name slots that count the calls and carry a generation. Schedule writes to both,
 * while a cancel touches only the slots and leaves its entries in the heap. RunDue pops what is
 * due and hands each entry to Retire, which settles the slot and tells whether the call still
 * stands.
 */
#include "platform/time/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Failure.h"

namespace qd {

DelayedCalls::NameSlot* DelayedCalls::FindName(TargetSlot& slot, std::string_view name) {
  for (NameSlot& named : slot.names)
    if (named.name == name) return &named;
  return nullptr;
}

const DelayedCalls::NameSlot* DelayedCalls::FindSlot(const Component& target, std::string_view name) const {
  auto it = targets.find(KeyOf(static_cast<const EngineObject&>(target).GetHandle()));
  if (it == targets.end()) return nullptr;
  return FindName(const_cast<TargetSlot&>(it->second), name);
}

void DelayedCalls::Schedule(Component& target, const OperationInfo& operation, float seconds) {
  TargetSlot& slot = targets[KeyOf(static_cast<const EngineObject&>(target).GetHandle())];
  NameSlot* named = FindName(slot, operation.name);
  if (named == nullptr) named = &slot.names.emplace_back(NameSlot{operation.name});
  ++named->live;
  ++named->queued;
  // A negative delay counts as zero. The entry takes the slot's generation of this moment:
  // scheduled at 0 and then cancelled, which makes the slot 1, it no longer matches.
  heap.push_back(Entry{time.time + std::max(0.0f, seconds), nextOrder++, time.frameCount, Ref<Component>(&target),
                       &operation, named->generation});
  std::push_heap(heap.begin(), heap.end(), Later);
}

void DelayedCalls::Cancel(const Component& target, std::string_view operation) {
  if (auto* named = const_cast<NameSlot*>(FindSlot(target, operation))) {
    ++named->generation;
    named->live = 0;
  }
}

void DelayedCalls::CancelAll(const Component& target) {
  auto it = targets.find(KeyOf(static_cast<const EngineObject&>(target).GetHandle()));
  if (it == targets.end()) return;
  for (NameSlot& named : it->second.names) {
    ++named.generation;
    named.live = 0;
  }
}

bool DelayedCalls::IsPending(const Component& target, std::string_view operation) const {
  const NameSlot* named = FindSlot(target, operation);
  return named != nullptr && named->live > 0;
}

bool DelayedCalls::Retire(const Entry& entry) {
  auto it = targets.find(KeyOf(entry.target.GetHandle()));
  if (it == targets.end()) return false;
  TargetSlot& slot = it->second;
  NameSlot* named = FindName(slot, entry.operation->name);
  if (named == nullptr) return false;
  const bool live = named->generation == entry.generation;
  if (live) --named->live;
  // The slot stays until its last queued entry leaves. Dropped sooner, a new slot would start
  // again at generation 0 and a cancelled entry of generation 0 would count as live.
  if (--named->queued == 0) {
    if (named != &slot.names.back()) *named = std::move(slot.names.back());
    slot.names.pop_back();
    if (slot.names.empty()) targets.erase(it);
  }
  return live;
}

void DelayedCalls::RunDue() {
  while (!heap.empty()) {
    const Entry& top = heap.front();
    // Anything due is ordered before this frame's own calls, so the first of those ends the run.
    if (top.due > time.time + Time::dueTolerance || top.frame >= time.frameCount) break;
    std::pop_heap(heap.begin(), heap.end(), Later);
    // Taken out of the heap and retired before the call, since the operation may schedule again,
    // which can reallocate the heap, and so that IsPending no longer counts this run.
    Entry entry = heap.back();
    heap.pop_back();
    if (!Retire(entry)) continue;
    Component* target = entry.target.Get();
    if (target == nullptr) continue;
    Failure::Guard(target->TypeName(), entry.operation->name, [&] { entry.operation->call(*target, OpArg{}); });
  }
}

}  // namespace qd
