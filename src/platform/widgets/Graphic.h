#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/widgets/Rect.h"

namespace qd {

class RectTransform;
template <class T>
class TypeBuilder;

// Something a canvas draws (an image or a text) and the event dispatcher can hit.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // False makes it transparent to the pointer: presses go to what lies beneath.
  bool raycastTarget = true;

  void Awake() override;

  // The tint a selectable lays over its colour (its state colour times the multiplier).
  // Not saved in scenes: the owning selectable sets it.
  const Color& GetTint() const { return tint; }
  void SetTint(const Color& value) { tint = value; }

  // Colour times tint, with alpha times the canvas groups' effective alpha: what is drawn.
  Color GetDrawColor() const;
  // Its rect on screen [pixels].
  Rect GetWorldRect() const;
  RectTransform* GetRectTransform() const;

 protected:
  // The fields every graphic class lists in its registration.
  template <class T>
  static void RegisterGraphicFields(TypeBuilder<T>& builder) {
    builder.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
  }

 private:
  Color tint = Color::White();
};

}  // namespace qd
