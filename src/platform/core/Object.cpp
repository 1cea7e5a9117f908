/*
 * Takes a scene object and its subtree through activation and deactivation. SetActive changes the
 * object's own flag; RefreshActive combines it with the parent's state and runs the hooks, through
 * WakeComponents or its own disable loop. Hooks may call back into these methods, so both loops go
 * by index and test the state again as they go.
 */
#include "platform/core/Object.h"

#include "platform/core/Failure.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace qd {

Object::Object(World& world, Scene& scene, std::string name)
    : name(std::move(name)), world(&world), scene(&scene), transform(*this) {}

Object::~Object() = default;

void Object::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  RefreshActive();
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner = this;
  if (c->type == nullptr) c->type = &TypeRegistry::Instance().FindOrDeclareAnonymous(typeid(*c));
  components.push_back(std::move(component));
  world->Register(c);
  // Walks the whole list, but awoken and enabledCalled keep earlier components from being woken
  // twice.
  if (activeInHierarchy) WakeComponents();
  return c;
}

void Object::WakeComponents() {
  // By index, and re-checking the state: a hook may add components or deactivate this object.
  for (size_t i = 0; i < components.size() && activeInHierarchy; ++i) {
    Component* c = components[i].get();
    if (c->destroyed) continue;
    if (!c->awoken) {
      // Set before the hook, so that an AddComponent call inside Awake, which re-enters this
      // method, does not run Awake again.
      c->awoken = true;
      Failure::Guard(c->TypeName(), "Awake", [c] { c->Awake(); });
    }
    // A disabled component gets Awake but not OnEnable. The state is read after Awake because that
    // hook may have changed it.
    if (c->enabled && !c->enabledCalled && activeInHierarchy && !c->destroyed) {
      c->enabledCalled = true;
      world->QueueStart(c);
      Failure::Guard(c->TypeName(), "OnEnable", [c] { c->OnEnable(); });
    }
  }
}

void Object::RefreshActive() {
  const Transform* parent = transform.parent;
  const bool now =
      activated && !destroyed && activeSelf && (parent == nullptr || parent->GetObject().activeInHierarchy);
  if (now != activeInHierarchy) {
    activeInHierarchy = now;
    world->NoteStructureChange();
    if (now) {
      WakeComponents();
    } else {
      for (size_t i = 0; i < components.size() && !activeInHierarchy; ++i) {
        Component* c = components[i].get();
        if (c->destroyed) continue;
        if (c->enabledCalled) {
          c->enabledCalled = false;
          Failure::Guard(c->TypeName(), "OnDisable", [c] { c->OnDisable(); });
        }
        world->Sequences().StopAll(c);
      }
    }
    if (activeInHierarchy != now) return;  // a hook flipped it back and already refreshed the subtree
  }
  // A copy, because hooks run further down may reparent children and change the original vector.
  auto children = transform.children;
  for (Transform* child : children) child->GetObject().RefreshActive();
}

void Object::MoveToScene(Scene& newScene) {
  scene = &newScene;
  for (Transform* child : transform.children) child->GetObject().MoveToScene(newScene);
}

Object* Object::FindChild(std::string_view path) const {
  Transform* found = transform.Find(path);
  return found ? &found->GetObject() : nullptr;
}

}  // namespace qd
