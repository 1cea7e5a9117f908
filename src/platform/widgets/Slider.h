#pragma once
#include <cstdint>

#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"

namespace qd {

// A value between minValue and maxValue, shown by a fill rect and a handle, set by pressing or
// dragging on it. onValueChanged gets the new value (a float) each time the value changes.
class Slider : public Selectable {
 public:
  enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  EventList onValueChanged;
  // The fill spans from the start edge to the value; the handle sits at the value. Both are
  // placed by their anchors along the slider's axis.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;

  static void Register();
  void Awake() override;

  float GetValue() const { return value; }
  // Clamped to [min, max] and rounded (halves to even) with wholeNumbers; notifies only when
  // the stored value changes.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  // Where the value lies between min and max, 0..1 (0 when they are equal).
  float GetNormalizedValue() const;
  void SetNormalizedValue(float fraction);

  float GetMinValue() const { return minValue; }
  float GetMaxValue() const { return maxValue; }
  bool GetWholeNumbers() const { return wholeNumbers; }
  // Each re-clamps the value, notifying when that changes it.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);

  // A slider of two whole-number stops is a switch: a tap anywhere on it flips it, a drag past
  // a few pixels sets it from the pointer. Any other slider follows the pointer from the press.
  void OnPointerDown(const Vector2& screenPosition) override;
  void OnDrag(const Vector2& screenPosition) override;
  void OnClick() override;
  bool IsSwitch() const;

 private:
  float Constrain(float v) const;
  void Set(float newValue, bool notify);
  void SetFromPointer(const Vector2& screenPosition);
  void UpdateVisuals();
  bool IsReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int Axis() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0; }

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  Vector2 pressedAt;     // [pixels] where the current press began
  bool dragged = false;  // the current press moved far enough to set the value itself
};

}  // namespace qd
