#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

// A viewport onto a larger content rect, moved by dragging or by setting the normalized
// position. Position 0 shows the content's left or bottom edge, 1 its right or top edge;
// content is kept inside that range.
class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  // None uses this object's own rect.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;

  static void Register();
  void Awake() override;

  Vector2 GetNormalizedPosition() const { return {GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition()}; }
  void SetNormalizedPosition(const Vector2& position);
  // Along an axis where the content fits inside the viewport: 1 when the content's lower
  // (left) edge is below (left of) the viewport's, else 0; setting does nothing.
  float GetHorizontalNormalizedPosition() const { return GetAxis(0); }
  float GetVerticalNormalizedPosition() const { return GetAxis(1); }
  void SetHorizontalNormalizedPosition(float position) { SetAxis(0, position); }
  void SetVerticalNormalizedPosition(float position) { SetAxis(1, position); }

  // Moves the content with the pointer by `screenDelta` [pixels] along the enabled axes, kept in range.
  void ScrollBy(const Vector2& screenDelta);

 private:
  RectTransform* Viewport() const;
  float GetAxis(int axis) const;
  void SetAxis(int axis, float position);
};

}  // namespace qd
