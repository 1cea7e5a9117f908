#pragma once
#include <algorithm>
#include <cstdint>

namespace qd {

// A colour with red, green, blue and alpha channels, each nominally 0..1 (not clamped).
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  // Each byte divided by 255.
  static constexpr Color FromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
  }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 1, 0, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Every channel, alpha included; t clamped to 0..1.
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }

  // Scales every channel, alpha included.
  friend constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  // Channel by channel, as a tint.
  friend constexpr Color operator*(const Color& c, const Color& d) {
    return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a};
  }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace qd
