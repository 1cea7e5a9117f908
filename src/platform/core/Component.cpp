/*
 * Carries a component's requests to its owner's world, which runs the sequences and delayed calls,
 * and decides when OnEnable and OnDisable run. The world is reached through `owner` without a null
 * check, so the owner must be set before these calls are used.
 */
#include "platform/core/Component.h"

#include "platform/core/Failure.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/LogStream.h"
#include "platform/log/OperationScope.h"

namespace qd {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
World& Component::GetWorld() const { return owner->GetWorld(); }
Time& Component::GetTime() const { return owner->GetWorld().time; }

bool Component::IsActiveAndEnabled() const { return enabled && owner->IsActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // Comes before the early return, so the world hears of the change even when no callback follows.
  owner->GetWorld().NoteStructureChange();
  // The new value is already stored here; on an inactive object, or before awakening, only the
  // callbacks are held back.
  if (!owner->IsActiveInHierarchy() || !awoken || destroyed) return;
  if (value && !enabledCalled) {
    // `enabledCalled` keeps the two callbacks in pairs. It is set before OnEnable runs, so an
    // OnEnable that disables its own component still gets the matching OnDisable.
    enabledCalled = true;
    owner->GetWorld().QueueStart(this);
    Failure::Guard(TypeName(), "OnEnable", [this] { OnEnable(); });
  } else if (!value && enabledCalled) {
    enabledCalled = false;
    Failure::Guard(TypeName(), "OnDisable", [this] { OnDisable(); });
  }
}

SequenceHandle Component::StartSequence(Sequence sequence, const char* name) {
  // As an engine would: a sequence cannot start on an object that is not active.
  if (!owner->IsActiveInHierarchy() || destroyed) {
    LogStream::Instance().Write(
        std::string("Sequence '") + name + "' couldn't be started because the object '" + owner->name + "' is inactive",
        OperationScope::CurrentStackTrace(), LogType::Warning);
    // The caller gets an empty handle and a logged warning rather than an exception.
    return {};
  }
  return owner->GetWorld().Sequences().Start(this, std::move(sequence), name);
}

void Component::StopSequence(const SequenceHandle& handle) { owner->GetWorld().Sequences().Stop(handle.Id()); }

void Component::StopAllSequences() { owner->GetWorld().Sequences().StopAll(this); }

void Component::Invoke(std::string_view operation, float seconds) {
  const OperationInfo* op = type->FindOperation(operation);
  // The name is looked up at run time, so a misspelt or unregistered operation shows up only here:
  // it is logged as an error and nothing is scheduled.
  if (op == nullptr || op->argIndex != 0) {
    LogStream::Instance().Write(
        "Trying to Invoke method: " + type->name + "." + std::string(operation) + " couldn't be called.",
        OperationScope::CurrentStackTrace(), LogType::Error);
    return;
  }
  owner->GetWorld().Delayed().Schedule(*this, *op, seconds);
}

void Component::CancelInvoke(std::string_view operation) { owner->GetWorld().Delayed().Cancel(*this, operation); }

void Component::CancelInvoke() { owner->GetWorld().Delayed().CancelAll(*this); }

bool Component::IsInvoking(std::string_view operation) const {
  return owner->GetWorld().Delayed().IsPending(*this, operation);
}

}  // namespace qd
