/*
 * Derives a state from the interactable flag, the canvas groups and the pointer and selection
 * flags, then fades the target graphic's tint towards that state's colour. The state is not
 * stored: Update asks for the wanted tint and starts a new fade when it differs from the current
 * goal. Enabling applies the tint without a fade, and disabling clears fadeStarted so that the
 * next tint begins afresh.
 */
#include "platform/widgets/Selectable.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

void Selectable::Awake() {
  if (GetComponent<RectTransform>() == nullptr) GetObject().AddComponent<RectTransform>();
  if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Selectable::OnEnable() { ApplyTintNow(); }

void Selectable::OnDisable() {
  // Without this a widget disabled in mid-press could come back as Pressed or Highlighted;
  // selected is left as it is.
  pointerDown = pointerInside = false;
  // Shown plain while switched off, as a selectable without tinting would be.
  if (Image* graphic = targetGraphic.Get(); graphic != nullptr && transition == Transition::ColorTint)
    graphic->SetTint(Color::White());
  fadeStarted = false;
}

void Selectable::Update() { UpdateTint(GetTime().unscaledDeltaTime); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::IsInteractableInHierarchy(GetObject()); }

Selectable::State Selectable::GetState() const {
  // The order of the tests is the priority: a selected widget under the pointer stays Selected,
  // and a press dragged off the widget no longer counts as Pressed.
  if (!IsInteractable()) return State::Disabled;
  if (IsPressed()) return State::Pressed;
  if (selected) return State::Selected;
  if (pointerInside) return State::Highlighted;
  return State::Normal;
}

Color Selectable::GetStateTint() const {
  Color c = colors.normalColor;
  switch (GetState()) {
    case State::Normal:
      break;
    case State::Highlighted:
      c = colors.highlightedColor;
      break;
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Selected:
      c = colors.selectedColor;
      break;
    case State::Disabled:
      c = colors.disabledColor;
      break;
  }
  return c * colors.colorMultiplier;
}

void Selectable::ApplyTintNow() {
  Image* graphic = targetGraphic.Get();
  if (graphic == nullptr || transition != Transition::ColorTint) return;
  fadeFrom = fadeTo = GetStateTint();
  fadeElapsed = 0;
  fadeStarted = true;
  graphic->SetTint(fadeTo);
}

void Selectable::UpdateTint(float realDelta) {
  Image* graphic = targetGraphic.Get();
  if (graphic == nullptr || transition != Transition::ColorTint) return;
  const Color wanted = GetStateTint();
  // Still false when there was no graphic to tint on enabling, so the first tint snaps into place.
  if (!fadeStarted) {
    ApplyTintNow();
    return;
  }
  // Compared with the goal, not with the tint on screen, or a running fade would restart on each
  // update.
  if (!(wanted == fadeTo)) {
    // A new fade starts from what is shown now, so a change mid-fade does not jump.
    fadeFrom = graphic->GetTint();
    fadeTo = wanted;
    fadeElapsed = 0;
  }
  fadeElapsed += realDelta;
  const float duration = colors.fadeDuration;
  // A duration of zero goes straight to the goal and avoids the division; 0.05 s into a 0.1 s fade
  // is halfway.
  graphic->SetTint(duration > 0 ? Color::Lerp(fadeFrom, fadeTo, fadeElapsed / duration) : fadeTo);
}

void Selectable::Register() {
  TypeBuilder<Selectable> builder("Selectable");
  RegisterSelectableFields(builder);
}

}  // namespace qd
