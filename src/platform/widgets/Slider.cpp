/*
 * Turns pointer positions and requested values into one constrained value, and places the fill and
 * handle by their anchors to show it. The setters, the pointer and Awake all end in Set, which
 * constrains, stores, updates the visuals and notifies last, so listeners see the finished state.
 * A pointer position becomes a fraction of the slide area and then a value; UpdateVisuals goes
 * from value back to fraction, and both mirror it for reversed directions. A switch holds back its
 * change until a click or a long enough drag.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

namespace {

constexpr float switchDragPixels = 8;  // a press that moves less is a tap on a switch

float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void Slider::Awake() {
  Selectable::Awake();
  // A scene may hold any value: bring it into range without telling anyone.
  Set(value, false);
}

float Slider::Constrain(float v) const {
  // NaN compares false with both bounds, so std::clamp would let it through.
  if (std::isnan(v)) v = minValue;
  // Bounds given the wrong way round still make a range.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::nearbyint(v);
  return v;
}

void Slider::Set(float newValue, bool notify) {
  const float constrained = Constrain(newValue);
  const bool changed = constrained != value;
  value = constrained;
  // Needed even when the value stays the same, because a bound may have moved: 5 in 0..10 sits at
  // 0.5, but at 0.25 once the maximum is 20.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float newValue) { Set(newValue, true); }
void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

float Slider::GetNormalizedValue() const {
  if (minValue == maxValue) return 0;
  // Swapped bounds work too, as both differences change sign: 8 between 10 and 0 gives -2 / -10 =
  // 0.2.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetMinValue(float v) {
  minValue = v;
  Set(value, true);
}

void Slider::SetMaxValue(float v) {
  maxValue = v;
  Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers = v;
  Set(value, true);
}

bool Slider::IsSwitch() const { return wholeNumbers && std::fabs(maxValue - minValue) == 1; }

void Slider::OnPointerDown(const Vector2& screenPosition) {
  pressedAt = screenPosition;
  dragged = false;
  // A switch must not jump to the pointer on the press, or the click that follows could flip it
  // straight back.
  if (!IsSwitch()) SetFromPointer(screenPosition);
}

void Slider::OnDrag(const Vector2& screenPosition) {
  // Once dragged is set the distance no longer matters, so moving back towards the start still
  // follows the pointer.
  if (IsSwitch() && !dragged && Vector2::Distance(screenPosition, pressedAt) < switchDragPixels) return;
  dragged = true;
  SetFromPointer(screenPosition);
}

void Slider::OnClick() {
  // A drag has already set the value, and flipping on release would undo it.
  if (!IsSwitch() || dragged || !IsInteractable()) return;
  SetValue(value == maxValue ? minValue : maxValue);
}

void Slider::SetFromPointer(const Vector2& screenPosition) {
  if (!IsInteractable()) return;
  // The handle and fill move inside their parent (the slide area); without either, the slider's own rect.
  RectTransform* area = nullptr;
  if (RectTransform* handle = handleRect.Get()) area = handle->GetParentRect();
  if (area == nullptr)
    if (RectTransform* fill = fillRect.Get()) area = fill->GetParentRect();
  if (area == nullptr) area = GetComponent<RectTransform>();
  if (area == nullptr) return;
  const Rect r = area->GetWorldRect();
  const int axis = Axis();
  const float length = AxisOf(r.Size(), axis);
  if (!(length > 0)) return;
  float t = std::clamp((AxisOf(screenPosition, axis) - AxisOf(r.Min(), axis)) / length, 0.0f, 1.0f);
  // Right to left over an area from 100 to 300, pixel 150 gives 0.25 and then 0.75, which is 7.5
  // in a range of 0..10.
  if (IsReversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  const float n = GetNormalizedValue();
  const int axis = Axis();
  if (RectTransform* fill = fillRect.Get()) {
    // At 0.3 the fill spans 0..0.3, or 0.7..1 when reversed.
    AxisOf(fill->anchorMin, axis) = IsReversed() ? 1 - n : 0;
    AxisOf(fill->anchorMax, axis) = IsReversed() ? 1 : n;
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = IsReversed() ? 1 - n : n;
    // Both anchors share one point, so the handle's length along the axis comes from its sizeDelta
    // alone.
    AxisOf(handle->anchorMin, axis) = at;
    AxisOf(handle->anchorMax, axis) = at;
  }
}

void Slider::Register() {
  TypeBuilder<Slider> builder("Slider");
  RegisterSelectableFields(builder);
  builder.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op("SetValue", &Slider::SetValue)
      .Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

}  // namespace qd
