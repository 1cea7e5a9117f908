/*
 * Answers how groups affect a widget by walking from its object up through the parents. The three
 * queries share ForEachGroup and differ in what their visitor gathers and when it stops; with no
 * enabled group on the way they give 1 or true.
 */
#include "platform/widgets/CanvasGroup.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

namespace {

// Calls visit for each enabled group from the object up; stops when visit returns false.
template <class F>
void ForEachGroup(const Object& object, F&& visit) {
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent())
    for (CanvasGroup* group : t->GetObject().GetComponents<CanvasGroup>())
      if (group->IsEnabled() && !visit(*group)) return;
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const Object& object) {
  float product = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Two groups at 0.5 give 0.25. Clamping each alpha first keeps a value of 2 from cancelling
    // another group's 0.5.
    product *= std::clamp(g.alpha, 0.0f, 1.0f);
    return true;
  });
  return product;
}

bool CanvasGroup::IsInteractableInHierarchy(const Object& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Returning the flag ends the walk at the first false, so a group higher up cannot overwrite
    // it with true.
    result = g.interactable;
    return result;
  });
  return result;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const Object& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    result = g.blocksRaycasts;
    return result;
  });
  return result;
}

void CanvasGroup::Register() {
  TypeBuilder<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace qd
