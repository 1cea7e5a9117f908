/*
 * Runs an event by calling its persistent bindings and then its run-time listeners, each under its
 * own Failure::Guard. Bindings are resolved to type and operation pointers when they are added,
 * but to a component of the target on each Invoke. While the invoking counter is above zero,
 * removed listeners are only flagged, and the outermost Invoke erases them as it ends.
 */
#include "platform/core/EventList.h"

#include <algorithm>

#include "platform/core/Failure.h"
#include "platform/core/Object.h"

namespace qd {

void EventList::AddBinding(Object* target, const TypeInfo& type, const OperationInfo& operation, OpArg arg) {
  bindings.push_back(EventBinding{Ref<Object>(target), &type, &operation, std::move(arg)});
}

bool EventList::AddBinding(Object* target, std::string_view componentType, std::string_view operation, OpArg arg) {
  const TypeInfo* type = TypeRegistry::Instance().Find(componentType);
  if (type == nullptr) return false;
  const OperationInfo* op = type->FindOperation(operation);
  if (op == nullptr) return false;
  AddBinding(target, *type, *op, std::move(arg));
  return true;
}

int EventList::AddListener(Listener listener) {
  const int id = nextId++;
  listeners.push_back(std::make_unique<ListenerEntry>(ListenerEntry{id, false, std::move(listener)}));
  return id;
}

void EventList::RemoveListener(int id) {
  for (size_t i = 0; i < listeners.size(); ++i) {
    if (listeners[i]->id != id || listeners[i]->removed) continue;
    listeners[i]->removed = true;
    if (invoking > 0)
      sweepNeeded = true;  // it may be the one running
    else
      listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void EventList::RemoveAllListeners() {
  if (invoking > 0) {
    // Flagging keeps the vector's size and indices steady for the Invoke loop that is still
    // walking it.
    for (auto& entry : listeners) entry->removed = true;
    sweepNeeded = true;
  } else {
    listeners.clear();
  }
}

size_t EventList::ListenerCount() const {
  // Flagged entries stay in the vector until the sweep, so size() would count too many during an
  // Invoke.
  return static_cast<size_t>(
      std::count_if(listeners.begin(), listeners.end(), [](const auto& e) { return !e->removed; }));
}

void EventList::Invoke(const OpArg& value) {
  struct InvokeEnd {
    EventList& list;
    ~InvokeEnd() {
      // A nested Invoke takes the counter from 2 to 1 and leaves the sweep to the outer call,
      // whose loop still indexes the vector.
      if (--list.invoking == 0 && list.sweepNeeded) list.SweepListeners();
    }
  };
  invoking++;
  InvokeEnd end{*this};
  // Counts are taken first: what a handler adds waits for the next Invoke.
  const size_t bindingCount = bindings.size();
  // The second bound covers a handler that shrinks the list through Bindings().
  for (size_t i = 0; i < bindingCount && i < bindings.size(); ++i) CallBinding(i, value);
  const size_t listenerCount = listeners.size();
  for (size_t i = 0; i < listenerCount && i < listeners.size(); ++i) {
    ListenerEntry& entry = *listeners[i];
    // Calling an empty std::function would throw std::bad_function_call, so such a listener is
    // passed over.
    if (entry.removed || !entry.call) continue;
    Failure::Guard("EventList", "Listener", [&entry, &value] { entry.call(value); });
  }
}

void EventList::CallBinding(size_t index, const OpArg& value) {
  const EventBinding& binding = bindings[index];
  Object* target = binding.target.Get();
  if (target == nullptr || target->IsDestroyed() || binding.type == nullptr || binding.operation == nullptr) return;
  // Taken out of the binding before the call, because the reference dangles if the handler makes
  // the vector reallocate.
  const TypeInfo* type = binding.type;
  const OperationInfo* op = binding.operation;
  // GetComponents leaves out components already destroyed this frame.
  Component* component = nullptr;
  for (Component* c : target->GetComponents<Component>())
    if (&c->Type() == type) {
      component = c;
      break;
    }
  if (component == nullptr) return;
  // Copied: a handler may add bindings, which can move the stored argument.
  const OpArg arg = binding.arg.index() != 0 ? binding.arg : value;
  Failure::Guard(type->name, op->name, [op, component, &arg] { op->call(*component, arg); });
}

// Must run with no Invoke in progress, since erasing shifts entries that a running loop reaches by
// index.
void EventList::SweepListeners() {
  sweepNeeded = false;
  std::erase_if(listeners, [](const std::unique_ptr<ListenerEntry>& entry) { return entry->removed; });
}

}  // namespace qd
