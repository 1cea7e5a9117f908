#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineObject.h"
#include "platform/core/Transform.h"

namespace qd {

class Scene;
class World;

// A scene object: a name, an active flag, a transform and components. Created and owned by
// its World; belongs to one scene.
class Object : public EngineObject {
 public:
  Object(World& world, Scene& scene, std::string name);
  ~Object() override;

  std::string name;

  World& GetWorld() const { return *world; }
  Scene& GetScene() const { return *scene; }
  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }

  bool IsActiveSelf() const { return activeSelf; }
  bool IsActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool value);
  bool IsDestroyed() const { return destroyed; }

  // A component added to an active object gets its creation work and OnEnable inside this call.
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first over this object and its descendants; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // Child object at a path of child names ("A/B"), or null.
  Object* FindChild(std::string_view path) const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  // Re-derives activeInHierarchy for this subtree and runs the lifecycle hooks that follow.
  void RefreshActive();
  // Creation work and OnEnable for the components that have not had them, while active.
  void WakeComponents();
  void MoveToScene(Scene& newScene);

  World* world;
  Scene* scene;
  Transform transform;
  std::vector<std::unique_ptr<Component>> components;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool activated = false;  // the world has brought it to life (false while a scene is being built)
  bool destroyed = false;  // destruction is due; it goes at the end of the frame
  bool surviveSceneChanges = false;
};

template <class T>
T* Object::AddComponent() {
  return static_cast<T*>(AddComponent(ComponentFactory::Make<T>()));
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components)
    if (!c->destroyed)
      if (auto* t = c->template As<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components)
    if (!c->destroyed)
      if (auto* t = c->template As<T>()) found.push_back(t);
  return found;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform.Children())
    if (T* found = child->GetObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy) return found;
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (Transform* child : transform.Children())
    for (T* t : child->GetObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
  return found;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Transform* t = &transform; t != nullptr; t = t->GetParent())
    if (T* found = t->GetObject().GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}

}  // namespace qd
