/*
 * A plain colour value with helpers that return changed copies, used as the currency between
 * paints and the canvas.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace qd::tools {

// A colour with straight (not premultiplied) alpha, every channel 0 to 1.
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  // Opaque by default, so a colour given as three numbers covers fully.
  float a = 1;

  // 0xRRGGBB.
  static constexpr Rgba Hex(uint32_t rgb, float alpha = 1) {
    // 0xFF8000 gives r = 1, g = 128 / 255 = 0.502 and b = 0; bits above the lowest 24 are ignored.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
  }
  static constexpr Rgba White(float alpha = 1) { return {1, 1, 1, alpha}; }
  static constexpr Rgba Black(float alpha = 1) { return {0, 0, 0, alpha}; }

  constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Towards white by `amount` (0..1); negative amounts darken towards black.
  Rgba Lighter(float amount) const {
    // The sign picks the target and the size the share of the way: a channel of 0.2 becomes 0.6 at
    // 0.5 and 0.1 at -0.5.
    const float t = std::clamp(amount, -1.0f, 1.0f);
    const float target = t >= 0 ? 1.0f : 0.0f;
    const float k = t >= 0 ? t : -t;
    return {r + (target - r) * k, g + (target - g) * k, b + (target - b) * k, a};
  }
  // t is not clamped, so values outside 0 to 1 run past the two colours.
  static Rgba Mix(const Rgba& from, const Rgba& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
};

}  // namespace qd::tools
