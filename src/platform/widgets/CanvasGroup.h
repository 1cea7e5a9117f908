#pragma once
#include "platform/core/Component.h"

namespace qd {

class Object;

// Fades and locks a whole widget subtree. Groups nest: alphas multiply and the flags AND down
// the hierarchy. A disabled group component has no effect.
class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Register();

  // Product of the alphas of every live group on the object and its ancestors.
  static float EffectiveAlpha(const Object& object);
  // False when any live group on the object or its ancestors is not interactable.
  static bool IsInteractableInHierarchy(const Object& object);
  // False when any live group on the object or its ancestors lets raycasts through.
  static bool BlocksRaycastsInHierarchy(const Object& object);
};

}  // namespace qd
