#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/core/EngineObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/time/Sequence.h"

namespace qd {

class Object;
class Transform;
class World;
struct Time;
class Collider;

// A behaviour on a scene object. Hooks are called by the world in the documented order; a
// disabled component, or one on an object inactive in the hierarchy, gets no ticks and no
// trigger notifications, while its operations can still be called.
class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override = default;

  Object& GetObject() const { return *owner; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  Time& GetTime() const;
  const TypeInfo& Type() const { return *type; }
  std::string_view TypeName() const { return type->name; }

  bool IsEnabled() const { return enabled; }
  // Destruction has taken effect (end of the frame it was due); its Refs are about to empty.
  bool IsDestroyed() const { return destroyed; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // This component as a T, or null: what dynamic_cast answers, asked once per class and then
  // looked up, because searches over a scene ask it of every component every frame.
  template <class T>
  T* As();
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

  // Timed sequences; they end when this object becomes inactive or is destroyed.
  SequenceHandle StartSequence(Sequence sequence, const char* name = "Sequence");
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences();

  // Delayed calls of operations registered for this class, on scaled time [seconds].
  void Invoke(std::string_view operation, float seconds);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;

 public:
  // Hooks. Overrides must be public: the factory checks which ones a class overrides.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class World;
  friend class SequenceScheduler;
  friend class ComponentFactory;
  friend class PhysicsWorld;

  Object* owner = nullptr;
  const TypeInfo* type = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool startQueued = false;
  bool enabledCalled = false;  // OnEnable has run and OnDisable has not
  bool destroyed = false;
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  int runningSequences = 0;
};

// Creates components with their hook flags, so the frame loop only walks those that tick.
class ComponentFactory {
 public:
  template <class T>
  static std::unique_ptr<Component> Make() {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    // Through the base, so a class may have members of its own named like these.
    Component& base = *component;
    base.type = &TypeOf<T>();
    base.hasUpdate = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
    base.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
    return component;
  }
};

template <class T>
T* Component::As() {
  if constexpr (std::is_base_of_v<T, Component>) {
    return this;
  } else {
    if (type == nullptr) return dynamic_cast<T*>(this);
    static std::unordered_map<const TypeInfo*, bool> isT;  // one class, one answer
    auto [known, fresh] = isT.try_emplace(type, false);
    if (fresh) known->second = dynamic_cast<T*>(this) != nullptr;
    if (!known->second) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(this);
    else
      return dynamic_cast<T*>(this);
  }
}

}  // namespace qd
