/*
 * Resolves a widget's rect from its anchors, pivot, offset and size by recursing through the
 * parent rects until a root canvas or the screen ends the climb. The result is not kept, so each
 * query repeats the climb and sees the current fields. ComputeCanvasRect works in canvas units and
 * hands back the scale beside the rect; GetWorldRect multiplies by it, and SetScreenPosition
 * divides by the canvas scale to go the other way.
 */
#include "platform/widgets/RectTransform.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Canvas.h"

namespace qd {

RectTransform* RectTransform::GetParentRect() const {
  for (const Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
    if (auto* rect = t->GetObject().GetComponent<RectTransform>()) return rect;
  return nullptr;
}

Canvas* RectTransform::GetRootCanvas() const {
  Canvas* root = nullptr;
  // The loop does not stop at the first canvas: each one found higher up replaces the last, which
  // leaves the topmost.
  for (const Transform* t = &GetTransform(); t != nullptr; t = t->GetParent())
    if (auto* canvas = t->GetObject().GetComponent<Canvas>()) root = canvas;
  return root;
}

Rect RectTransform::ComputeCanvasRect(float& scale) const {
  // Stays zero for a world-space root canvas, so its anchors add nothing and its rect is sizeDelta
  // placed around anchoredPosition.
  Rect parent;
  auto* canvas = GetComponent<Canvas>();
  RectTransform* parentRect = GetParentRect();
  if (canvas != nullptr && canvas->IsRoot()) {
    if (canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
      scale = canvas->GetScaleFactor();
      const Screen& screen = GetWorld().screen;
      // The canvas's own anchors and size play no part here. A 1920x1080 screen at scale 2 gives a
      // rect of 960x540 units.
      return {0, 0, static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
    }
    // A world-space canvas is its own rect around its object, in canvas units.
    scale = 1;
  } else if (parentRect != nullptr) {
    parent = parentRect->ComputeCanvasRect(scale);
  } else {
    // Outside any canvas the screen stands in for the parent, at one pixel per unit.
    scale = 1;
    const Screen& screen = GetWorld().screen;
    parent = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  }
  const Vector2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  const Vector2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  // With a parent 200 wide from 0, anchors 0.25 and 0.75, sizeDelta 20, pivot 0.5 and offset 10:
  // lo is 50, hi 150, size 120, the pivot lands at 110 and the rect starts at 50.
  const Vector2 size = hi - lo + sizeDelta;
  const Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  const Vector2 pivotAt = reference + anchoredPosition;
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::GetCanvasRect() const {
  float scale = 1;
  return ComputeCanvasRect(scale);
}

Rect RectTransform::GetWorldRect() const {
  float scale = 1;
  const Rect r = ComputeCanvasRect(scale);
  return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

float RectTransform::GetCanvasScale() const {
  Canvas* root = GetRootCanvas();
  return root != nullptr && root->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? root->GetScaleFactor() : 1.0f;
}

Vector2 RectTransform::GetScreenPosition() const {
  const Rect r = GetWorldRect();
  return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

void RectTransform::SetScreenPosition(const Vector2& screenPixels) {
  // The pivot moves one for one with anchoredPosition, so adding the missing distance is enough:
  // 30 pixels at scale 2 add 15 units.
  anchoredPosition += (screenPixels - GetScreenPosition()) / GetCanvasScale();
}

void RectTransform::Stretch() {
  anchorMin = Vector2::Zero();
  anchorMax = Vector2::One();
  anchoredPosition = Vector2::Zero();
  sizeDelta = Vector2::Zero();
}

void RectTransform::Register() {
  TypeBuilder<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Op("Stretch", &RectTransform::Stretch);
}

}  // namespace qd
