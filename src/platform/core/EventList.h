#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace qd {

class Object;

// One persistent call of an event list: an operation of the first component of exactly the
// registered class `type` on `target`. An empty (monostate) `arg` means the operation gets the value the event passes.
struct EventBinding {
  Ref<Object> target;
  const TypeInfo* type = nullptr;
  const OperationInfo* operation = nullptr;
  OpArg arg;
};

// An event (button clicks, death actions, value changes): persistent bindings, usually from a
// scene file, then listeners added at run time. Each call is its own operation for failure
// reporting, so one failing handler does not stop the others.
class EventList {
 public:
  using Listener = std::function<void(const OpArg& value)>;

  // The type and operation come from the registration and must outlive the list.
  void AddBinding(Object* target, const TypeInfo& type, const OperationInfo& operation, OpArg arg = {});
  // Looks the names up once, here; false (and nothing added) when either is unknown.
  bool AddBinding(Object* target, std::string_view componentType, std::string_view operation, OpArg arg = {});
  std::vector<EventBinding>& Bindings() { return bindings; }
  const std::vector<EventBinding>& Bindings() const { return bindings; }

  // Ids are never reused within one list. A listener added while the event runs waits for the
  // next Invoke; one removed while it runs is not called again.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners();
  size_t ListenerCount() const;

  // Bindings in order, then listeners. A binding whose target is gone, or has no component of
  // its type any more, is skipped without a word, as an engine does.
  void Invoke(const OpArg& value = {});

 private:
  struct ListenerEntry {
    int id = 0;
    bool removed = false;
    Listener call;
  };

  void CallBinding(size_t index, const OpArg& value);
  void SweepListeners();

  std::vector<EventBinding> bindings;
  // Boxed: a listener may add listeners while it runs, and must not be moved under its own feet.
  std::vector<std::unique_ptr<ListenerEntry>> listeners;
  int nextId = 1;
  int invoking = 0;
  bool sweepNeeded = false;
};

}  // namespace qd
