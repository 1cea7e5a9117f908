#pragma once
#include "platform/math/Color.h"

namespace qd {

template <class R>
class RecordBuilder;

// A selectable's tint set: one colour per state, times a multiplier, faded in over fadeDuration.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;  // 1..5
  float fadeDuration = 0.1f;  // [s of real time]

  // The widget toolkit's default tint set (the values above).
  static ColorBlock Default() { return {}; }
  // Its fields in files: an object of the fields above.
  static void Reflect(RecordBuilder<ColorBlock>& fields);

  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

}  // namespace qd
