#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/widgets/Rect.h"

namespace qd {

class Canvas;

// The rectangle of a widget, beside its object's Transform. Lengths are in the reference units
// of its canvas (canvas units): screen pixels divided by the canvas scale factor. Anchors and
// pivot are fractions (0..1) of the parent rect and of this rect.
//
// The rect comes from the parent RectTransform's rect, up to the root canvas, whose rect is the
// screen (in canvas units). The object's Transform position is not used by widgets: place a
// rect by its anchored position, or by SetScreenPosition.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;     // [canvas units] pivot relative to the anchors' reference point
  Vector2 sizeDelta{100, 100};  // [canvas units] size beyond the distance between the anchors

  static void Register();

  // The rect on screen [pixels, origin bottom left]. Hit testing and drawing both use it.
  // Under a world-space canvas: in that canvas' own units, around its object.
  Rect GetWorldRect() const;
  // The rect in canvas units, in the root canvas' space.
  Rect GetCanvasRect() const;
  // Width and height [canvas units].
  Vector2 GetSize() const { return GetCanvasRect().Size(); }
  // Screen pixels per canvas unit: the root canvas' scale factor (1 outside a canvas).
  float GetCanvasScale() const;
  // The root canvas this rect lies under (the topmost Canvas among its ancestors), or null.
  Canvas* GetRootCanvas() const;

  // Where the pivot is on screen [pixels]; setting it moves the anchored position.
  Vector2 GetScreenPosition() const;
  void SetScreenPosition(const Vector2& screenPixels);
  // Anchors all at one point, or stretched over the parent with zero margins.
  void SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin = min;
    anchorMax = max;
  }
  void Stretch();

  // The nearest ancestor's RectTransform, or null.
  RectTransform* GetParentRect() const;

 private:
  // scale receives the root canvas' scale factor.
  Rect ComputeCanvasRect(float& scale) const;
};

}  // namespace qd
