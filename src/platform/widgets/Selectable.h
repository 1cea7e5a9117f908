#pragma once
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/widgets/ColorBlock.h"
#include "platform/widgets/Image.h"

namespace qd {

class EventSystem;
template <class T>
class TypeBuilder;

// A widget the pointer can press: buttons, sliders, input fields. It shows its state by tinting
// its target graphic with the state's colour from `colors`, times the multiplier, fading over
// colors.fadeDuration of real time (the fade goes on while the game is paused).
class Selectable : public Component {
 public:
  enum class Transition : int32_t { None = 0, ColorTint = 1 };
  enum class State : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // Defaults to the Image on the same object when none is set.
  Ref<Image> targetGraphic;

  static void Register();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Its own flag and every canvas group above it agree.
  bool IsInteractable() const;
  State GetState() const;
  // The tint its state asks for now (state colour times multiplier), before any fade.
  Color GetStateTint() const;
  // Puts the target graphic at the state tint now, skipping the fade.
  void ApplyTintNow();

  // Pointer steps from the event dispatcher. Screen positions in pixels.
  virtual void OnPointerDown(const Vector2& /*screenPosition*/) {}
  virtual void OnDrag(const Vector2& /*screenPosition*/) {}
  // A press and release over this selectable while it is interactable.
  virtual void OnClick() {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  bool IsPressed() const { return pointerDown && pointerInside; }
  bool IsSelected() const { return selected; }

 protected:
  // The fields every selectable class lists in its registration.
  template <class T>
  static void RegisterSelectableFields(TypeBuilder<T>& builder) {
    builder.Field("interactable", &T::interactable)
        .Field("transition", &T::transition)
        .Field("colors", &T::colors)
        .Field("targetGraphic", &T::targetGraphic);
  }

 private:
  friend class EventSystem;
  void UpdateTint(float realDelta);

  // Set by the event dispatcher.
  bool pointerDown = false;
  bool pointerInside = false;
  bool selected = false;

  Color fadeFrom = Color::White();
  Color fadeTo = Color::White();
  float fadeElapsed = 0;  // [s of real time]
  bool fadeStarted = false;
};

}  // namespace qd
