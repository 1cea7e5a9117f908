#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/core/EngineObject.h"

namespace qd {

// The only way to hold an object, component or asset across frames: reads as empty once the
// target is destroyed. Raw pointers obtained from it are valid within one call only.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle(target ? static_cast<const EngineObject*>(target)->GetHandle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(HandleTable::Instance().Get(handle)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  Handle GetHandle() const { return handle; }
  void Reset() { handle = Handle{}; }

 private:
  Handle handle;
};

}  // namespace qd
