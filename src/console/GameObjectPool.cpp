#include "console/GameObjectPool.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/data/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qd {

GameObjectPool::GameObjectPool(const qd::Template& original, Component& maker, Transform& parent, int poolSize,
                               bool growable)
    : Template(&original), Capacity(poolSize), growable(growable), maker(&maker), _parent(&parent.GetObject()) {
  // A template that cannot be copied has said why once; the rest would only repeat it.
  for (int i = 0; i < poolSize; ++i)
    if (MakeCopy() == nullptr) break;
}

Object* GameObjectPool::GetPooledObject() {
  size_t first = 0;
  return GetPooledObject(first);
}

Object* GameObjectPool::GetPooledObject(size_t& searchFrom) {
  for (size_t i = searchFrom; i < _pooledObjects.size(); ++i) {
    // A copy that its scene destroyed cannot be handed out again.
    Object* object = _pooledObjects[i].Get();
    if (object != nullptr && !object->IsActiveInHierarchy()) {
      searchFrom = i;
      return object;
    }
  }
  if (!growable) return nullptr;
  Object* made = MakeCopy();
  if (made != nullptr) searchFrom = _pooledObjects.size() - 1;
  return made;
}

Object* GameObjectPool::MakeCopy() {
  Component* owner = maker.Get();
  Object* parent = _parent.Get();
  if (Template == nullptr || owner == nullptr || parent == nullptr) return nullptr;
  Object* copy = Instantiate(*Template, *owner, parent->GetTransform().GetPosition(), Quaternion::Identity(),
                             &parent->GetTransform());
  if (copy == nullptr) return nullptr;  // the engine has written why to the log stream
  copy->SetActive(false);
  _pooledObjects.push_back(copy);
  return copy;
}

}  // namespace qd
