/*
 * Gives the component a RectTransform if it lacks one, and works out its screen rect and drawn
 * colour on request.
 */
#include "platform/widgets/Graphic.h"

#include "platform/core/Object.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

void Graphic::Awake() {
  if (GetComponent<RectTransform>() == nullptr) GetObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Rect Graphic::GetWorldRect() const {
  const RectTransform* rect = GetRectTransform();
  return rect != nullptr ? rect->GetWorldRect() : Rect{};
}

Color Graphic::GetDrawColor() const {
  Color shown = color * tint;
  // Works on a copy, so the stored colour stays unmultiplied.
  shown.a *= CanvasGroup::EffectiveAlpha(GetObject());
  return shown;
}

}  // namespace qd
