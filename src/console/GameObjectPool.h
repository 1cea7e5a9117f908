#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"

namespace qd {

class Component;
class Object;
class Template;
class Transform;

// Copies of one template under one parent, reused instead of created and destroyed. A copy is
// free while it is inactive in the hierarchy: the user takes one by activating it and gives it
// back by deactivating it. The pool never destroys a copy; a plain object owned by its user.
class GameObjectPool {
 public:
  // Makes `poolSize` inactive copies at once. `maker` is the component on whose behalf copies
  // are made (the engine's copying needs one); copies belong to the scene of `parent`.
  GameObjectPool(const qd::Template& original, Component& maker, Transform& parent, int poolSize, bool growable);

  bool Growable() const { return growable; }
  // Copies made so far; fewer than Capacity only when the template could not be copied.
  size_t Size() const { return _pooledObjects.size(); }

  // The first free copy in order of creation, still inactive; a new one when none is free and
  // the pool is growable; otherwise null. Two requests without an activation between them give
  // the same copy.
  Object* GetPooledObject();
  // The same answer for a user that takes copies in order and knows that every copy before
  // `searchFrom` (an index in order of creation) is taken: the walk starts there, so taking
  // rows one after another costs the same however many are taken. `searchFrom` is left at the
  // answer's index.
  Object* GetPooledObject(size_t& searchFrom);

  const qd::Template* Template;  // what further copies are made from
  int Capacity;                  // copies made at construction; not raised by growth

 private:
  Object* MakeCopy();

  bool growable;
  Ref<Component> maker;
  Ref<Object> _parent;
  std::vector<Ref<Object>> _pooledObjects;  // every copy ever made, oldest first
};

}  // namespace qd
