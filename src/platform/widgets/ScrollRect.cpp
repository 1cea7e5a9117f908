/*
 * Slides a content rect behind a viewport by turning a 0..1 position, or a pointer movement in
 * pixels, into a change of the content's anchoredPosition. The position is not stored: GetAxis
 * derives it from the two world rects, and SetAxis shifts the content until they match the wanted
 * one. Dragging goes through SetAxis as well, so both ways of moving share its clamp. Axis 0 is x
 * and axis 1 is y throughout.
 */
#include "platform/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

namespace {

float MinOf(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

void ScrollRect::Awake() {
  if (GetComponent<RectTransform>() == nullptr) GetObject().AddComponent<RectTransform>();
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

float ScrollRect::GetAxis(int axis) const {
  RectTransform* c = content.Get();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr) return 0;
  const Rect cr = c->GetWorldRect();
  const Rect vr = v->GetWorldRect();
  const float hidden = SizeOf(cr, axis) - SizeOf(vr, axis);
  if (hidden <= 0) return MinOf(vr, axis) > MinOf(cr, axis) ? 1.0f : 0.0f;
  // Content starting at -50 with size 300 behind a viewport from 0 to 100 hides 200, so the
  // position is 50 / 200 = 0.25.
  return (MinOf(vr, axis) - MinOf(cr, axis)) / hidden;
}

void ScrollRect::SetAxis(int axis, float position) {
  RectTransform* c = content.Get();
  RectTransform* v = Viewport();
  // NaN has to be stopped here, as std::clamp would pass it on into anchoredPosition.
  if (c == nullptr || v == nullptr || std::isnan(position)) return;
  const Rect cr = c->GetWorldRect();
  const Rect vr = v->GetWorldRect();
  const float hidden = SizeOf(cr, axis) - SizeOf(vr, axis);
  if (hidden <= 0) return;
  // At position p the content's lower edge sits p * hidden below the viewport's.
  const float wantedMin = MinOf(vr, axis) - hidden * std::clamp(position, 0.0f, 1.0f);
  // World rects are in pixels but anchoredPosition is in canvas units, hence the division.
  const float shift = (wantedMin - MinOf(cr, axis)) / c->GetCanvasScale();
  (axis == 0 ? c->anchoredPosition.x : c->anchoredPosition.y) += shift;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
  SetAxis(0, position.x);
  SetAxis(1, position.y);
}

void ScrollRect::ScrollBy(const Vector2& screenDelta) {
  RectTransform* c = content.Get();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr) return;
  const Rect cr = c->GetWorldRect();
  const Rect vr = v->GetWorldRect();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float hidden = SizeOf(cr, axis) - SizeOf(vr, axis);
    if (hidden <= 0) continue;
    // Content moving up (positive delta) shows what lies lower: the position falls.
    const float delta = axis == 0 ? screenDelta.x : screenDelta.y;
    // With 200 pixels hidden, a drag of 20 takes 0.25 to 0.15, which moves the content by those
    // same 20 pixels.
    SetAxis(axis, GetAxis(axis) - delta / hidden);
  }
}

void ScrollRect::Register() {
  TypeBuilder<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

}  // namespace qd
